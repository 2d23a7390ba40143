# variants: 2
# Money: a few coins dropped into a palm, each a bright short ring.
metal a.wav "$(vary 3900 160)" 0.35
metal b.wav "$(vary 4700 -120)" 0.3 0.8
metal c.wav "$(vary 4300 90)" 0.4 0.9
mix s.wav a.wav "$(at b.wav 0.06 x.wav; echo x.wav)" "$(at c.wav 0.13 y.wav; echo y.wav)" \
  "$(at a.wav 0.22 z.wav; echo z.wav)"
fx s.wav wet.wav reverb 15
finish wet.wav -3
