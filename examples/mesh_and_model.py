# Second example: a mesh read from the native text format and a 3D mechanical
# model assigned to it. LIRE_MAILLAGE reads logical unit 20, the file
# "fort.20" of the working directory: the script copies the bundled mesh
# there. VERI_MAIL checks the mesh (nodes in no cell, repeated nodes, flat
# cells ...); INFO=2 prints the mesh and model summaries.
import os
import shutil

from code_vimbo.commands import AFFE_MODELE, DEBUT, FIN, LIRE_MAILLAGE

shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "block.mail"), "fort.20")

DEBUT()

mesh = LIRE_MAILLAGE(UNITE=20, VERI_MAIL={"VERIF": "OUI"}, INFO=2)
model = AFFE_MODELE(MAILLAGE=mesh, AFFE={"TOUT": "OUI", "PHENOMENE": "MECANIQUE", "MODELISATION": "3D"}, INFO=2)
print("mesh:", mesh.getName(), "model:", model.getName())

FIN()
