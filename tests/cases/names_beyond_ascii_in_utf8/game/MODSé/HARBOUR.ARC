== DEMO2.DMO
frozen harbour demo 2
== README.TXT
read me
