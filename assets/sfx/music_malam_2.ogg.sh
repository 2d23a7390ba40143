# Night music 2: notes answered by their own quiet echo, two players apart.
b=261.63
n() { echo "$1:$(slendro $b "$2"):$3:$4"; }
e() { echo "$(n "$1" "$2" 2.5 0.8) $(n "$(awk -v t="$1" 'BEGIN { print t + 0.375 }')" "$2" 2 0.35)"; }
# shellcheck disable=SC2046
piece 32 65.4 87.3 $(e 1.5 1) $(e 5.0 3) $(e 8.0 2) $(e 11.5 4) $(e 17.5 3) $(e 21.0 1) $(e 24.0 0) \
  "$(n 27.5 -1 4.5 0.7)"
finish shaped.wav -4
