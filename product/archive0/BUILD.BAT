@echo off
rem BUILD.BAT - compiles every example for one device
rem
rem   BUILD OMM0828
rem
rem Run it in a folder of your own with copies of the examples and of
rem SERIAL.C (your serial_init, putch and getch, see UARTECHO.C). The hex
rem files are written there.

if "%1"=="" goto usage
set DEV=-d%1

VK2M %DEV% BLINK.C      || goto failed
VK2M %DEV% UARTECHO.C   || goto failed
VK2M %DEV% ADCREAD.C SERIAL.C  -oADCREAD.HEX  || goto failed
VK2M %DEV% PWMFADE.C    || goto failed
VK2M %DEV% TIMERIRQ.C   || goto failed
VK2M %DEV% EECOUNT.C    || goto failed
VK2M %DEV% I2CTEMP.C SERIAL.C  -oI2CTEMP.HEX  || goto failed
VK2M %DEV% SPIFLASH.C SERIAL.C -oSPIFLASH.HEX || goto failed
VK2M %DEV% LCD4BIT.C    || goto failed
VK2M %DEV% LOWPOWER.C   || goto failed
VK2M %DEV% KEYPAD.C SERIAL.C   -oKEYPAD.HEX   || goto failed
VK2M %DEV% STEPPER.C    || goto failed
VK2M %DEV% RINGBUF.C    || goto failed
echo All examples compiled for %1.
goto end

:failed
echo An example did not compile for %1; see the messages above.
goto end

:usage
echo usage: BUILD DEVICE     (for example: BUILD OMM0828)

:end
set DEV=
