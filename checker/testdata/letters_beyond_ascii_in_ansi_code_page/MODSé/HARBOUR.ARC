== demo1.dmo
