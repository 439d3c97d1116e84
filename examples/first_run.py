# First example: a run from start to end through the stand-in driving
# package. DEBUT starts the kernel and the store, opens new bases in the
# working directory and loads the element catalogue from elem.1 (in the
# directory VIMBO_ELEMENTSDIR); FIN saves the global base ("glob.1") and ends
# the run. A later script can continue from that base with POURSUITE().
import vimbo

from code_vimbo.commands import DEBUT, FIN

DEBUT()

# Automatic concept names come from a counter kept in the global base.
print("unique concept names:", vimbo.get_nom_concept_unique("_"), vimbo.get_nom_concept_unique("_"))

FIN()
