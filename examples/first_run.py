# First example: starts the system through the stand-in driving package and
# shows a keyword and message round trip.
from code_vimbo.demo import main

main()
