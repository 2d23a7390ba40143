# Night music 3: the darkest, low long-ringing notes with much silence.
b=220
n() { echo "$1:$(slendro $b "$2"):$3:$4"; }
piece 32 55 73.4 \
  "$(n 3.0 0 5 0.9)" "$(n 8.5 -2 5 0.8)" "$(n 12.0 1 4 0.6)" "$(n 19.0 0 5 0.8)" "$(n 23.5 3 4 0.5)" \
  "$(n 27.0 -1 5 0.7)"
finish shaped.wav -4
