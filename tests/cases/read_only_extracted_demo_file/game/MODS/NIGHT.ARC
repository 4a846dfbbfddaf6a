== DEMO1.DMO (read-only)
night shift demo 1
== NIGHTCAP.dmo
night shift extra demo
== NIGHT.MAP
map data
