# The shop opens: the small bell over a shop counter.
metal a.wav 1760 1.2
metal b.wav 2217 1.0 0.7
mix bell.wav a.wav "$(at b.wav 0.09 c.wav; echo c.wav)"
fx bell.wav wet.wav tremolo 6 20 reverb 30
finish wet.wav -3
