// A behaviour library for the tests that carries only the metadata of a few
// behaviours, as a library made by MFront exports it.
#define HYP(fn, h, n, stiff, therm, ...)                                                   \
    extern "C" const unsigned short fn##_##h##_nMaterialProperties = n;                     \
    extern "C" const char* const fn##_##h##_MaterialProperties[] = {__VA_ARGS__};           \
    extern "C" const unsigned short fn##_##h##_requiresStiffnessTensor = stiff;             \
    extern "C" const unsigned short fn##_##h##_requiresThermalExpansionCoefficientTensor = therm;

#ifdef VB_OFFICIAL_LIBRARY
// The library of laws delivered beside the system.
extern "C" const unsigned short vimboiwan_ElasticSymmetryType = 0;
HYP(vimboiwan, Tridimensional, 2, 0, 0, "YoungModulus[0]", "Alpha")
#else
// Isotropic, needing both tensors.
extern "C" const unsigned short isoboth_ElasticSymmetryType = 0;
HYP(isoboth, Tridimensional, 2, 1, 1, "A[0]", "A[1]")
// Orthotropic, needing the stiffness tensor only, or both.
extern "C" const unsigned short ortho_ElasticSymmetryType = 1;
HYP(ortho, PlaneStrain, 1, 1, 0, "K")
HYP(ortho, AxisymmetricalGeneralisedPlaneStrain, 1, 1, 0, "K")
HYP(ortho, Tridimensional, 1, 1, 1, "K")
HYP(ortho, Unsupported, 1, 1, 0, "K")
// Needing neither tensor.
extern "C" const unsigned short neither_ElasticSymmetryType = 0;
HYP(neither, PlaneStress, 2, 0, 0, "Y[12]", "B")
// Neither isotropic nor orthotropic.
extern "C" const unsigned short weird_ElasticSymmetryType = 2;
HYP(weird, Tridimensional, 1, 1, 0, "K")
#endif
