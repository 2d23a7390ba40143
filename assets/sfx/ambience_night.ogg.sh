# The night's bed under everything, a seamless 16 s loop: a far chorus of
# insects too dense to pick one out, and the wind rising and falling. The near
# crickets, frogs, gusts and the dog come on their own at random from their
# spots (content/NightSoundBed), so the night never repeats.
len=16
all=17.5
gen c1.wav $all sine 4600 synth $all square amod 30 synth $all square amod 2 0 0 22 sinc 4300-4900 vol 0.5
gen c2.wav $all sine 5150 synth $all square amod 36 synth $all square amod 2.5 0 30 18 sinc 4850-5450 vol 0.6
gen hiss.wav $all pinknoise bandpass 4800 3q tremolo 0.25 30 vol 0.25
mix chorus0.wav c1.wav c2.wav hiss.wav
fx chorus0.wav chorus.wav lowpass 5200 reverb 60 50 100 trim 0 $all vol 0.5
gen wind.wav $all brownnoise lowpass 500 tremolo 0.125 70 highpass 60
mix all.wav chorus.wav wind.wav
seamless all.wav loop.wav $len
finish loop.wav -3
