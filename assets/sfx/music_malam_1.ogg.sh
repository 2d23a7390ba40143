# Night music 1: a slow phrase that climbs and settles back, over a low drone.
b=293.66
n() { echo "$1:$(slendro $b "$2"):$3:$4"; }
piece 32 73.4 98 \
  "$(n 2.0 0 3.5 0.9)" "$(n 4.5 2 3 0.7)" "$(n 6.0 1 3 0.6)" "$(n 9.5 3 4 0.8)" "$(n 12.0 2 3 0.6)" \
  "$(n 18.0 4 3.5 0.8)" "$(n 20.5 3 3 0.6)" "$(n 22.0 5 4 0.7)" "$(n 25.5 2 3 0.6)" "$(n 28.0 0 4 0.8)"
finish shaped.wav -4
