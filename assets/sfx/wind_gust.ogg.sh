# variants: 3
# A gust of wind through the trees and the bamboo: a swell of low noise with a
# rustle on top, longer per variant.
len=$(vary 4.5 1.5)
gen low.wav "$len" brownnoise lowpass "$(vary 520 90)" highpass 70
gen rustle.wav "$len" pinknoise bandpass 2500 1.2q tremolo "$(vary 7 2)" 60 vol 0.25
mix g.wav low.wav rustle.wav
fx g.wav s.wav fade q "$(awk -v l="$len" 'BEGIN { print l * 0.45 }')" "$len" "$(awk -v l="$len" 'BEGIN { print l * 0.5 }')"
finish s.wav -4
