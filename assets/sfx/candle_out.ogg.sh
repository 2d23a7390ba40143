# The pig demon's candle doused: water hisses on the flame and a puff of air.
gen hiss.wav 0.8 whitenoise fade p 0.01 0.8 0.7 highpass 2500 lowpass 9000 tremolo 23 30
gen puff.wav 0.15 pinknoise fade l 0.005 0.15 0.14 lowpass 700 vol 0.8
mix c.wav hiss.wav puff.wav
finish c.wav -3
