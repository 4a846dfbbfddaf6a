== DEMO1.DMO
Lantern Row: first light
== DEMO2.DMO
Lantern Row: market day
== DEMO3.DMO
Lantern Row: last lamp
== EXTRA.DMO
Lantern Row: the bonus reel
