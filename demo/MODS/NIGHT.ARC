== DEMO1.DMO
Night Shift: the night watch
