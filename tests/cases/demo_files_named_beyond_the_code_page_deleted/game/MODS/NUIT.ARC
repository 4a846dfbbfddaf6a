== DEMO1.DMO
nuit demo 1
== Ŝ.dmo
nuit extra demo
== 日本.dmo
nuit demo of the east
