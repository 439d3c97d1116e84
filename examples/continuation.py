# Second example: continues the study that first_run.py saved. POURSUITE
# reopens the global base "glob.1" of the working directory (one per process
# in "proc.<rank>" under mpiexec) and the study goes on from its saved state:
# the counter of concept names goes on from where the first run left it. FIN
# saves the base again. Run it in the directory of the first run, with the
# same number of processes.
import vimbo

from code_vimbo.commands import FIN, POURSUITE

POURSUITE()

print("unique concept names:", vimbo.get_nom_concept_unique("_"), vimbo.get_nom_concept_unique("_"))

FIN()
