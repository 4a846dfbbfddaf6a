@echo batch TALVOR.EXE.BAT [%*]>> _standin.log
@exit /b 6
