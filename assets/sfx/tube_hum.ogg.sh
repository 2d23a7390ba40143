# The fluorescent tube light: mains hum and its buzz, a seamless 4 s loop.
gen h1.wav 4 sine 100
gen h2.wav 4 sine 200 vol 0.5
gen h3.wav 4 sine 300 vol 0.2
gen buzz.wav 4 square 100 highpass 2000 lowpass 5000 vol 0.05
mix all.wav h1.wav h2.wav h3.wav buzz.wav
finish all.wav -6
