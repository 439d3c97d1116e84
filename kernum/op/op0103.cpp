// MODI_MODELE: deals the cells of an existing model out to the processes
// again with another method; the model is the command's result.
#include "algorith/model_distribution.h"
#include "jeveux/jeveux.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/operators.h"
#include "supervis/utmess.h"

void op0103() {
    jemarq();
    K8 model;
    Int n = 0;
    getvid("", "MODELE", {.scal = model, .nbret = &n});
    ASSERT_T(n == 1, "nbret .eq. 1");
    K24 method;
    getvtx("DISTRIBUTION", "METHODE", {.iocc = 1, .scal = method, .nbret = &n});
    ASSERT_T(n == 1, "nbret .eq. 1");
    Int nbproc = 1;
    vbmpi_info({.size = &nbproc});
    if (nbproc == 1) method = K24("CENTRALISE");
    // A model is never partitioned into sub-domains again here.
    if (method == "SOUS_DOMAINE") method = K24("GROUP_ELEM");
    ajlipa(model.view(), "G", method.view());
    jedema();
}
