// External solver interfaces (MUMPS, PETSc).
