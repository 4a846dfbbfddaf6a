== DEMO1.DMO
Frozen Harbour: the ice breaker
== DEMO2.DMO
Frozen Harbour: the lighthouse
== HARBOUR.TXT
Frozen Harbour: notes (not a demo file, so not extracted)
