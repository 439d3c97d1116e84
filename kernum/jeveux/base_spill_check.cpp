// Debug check of the first command: a base spills into a second file.
#include "jeveux/store_bases.h"
#include "vb/text.h"

#if __has_include("supervis/keyword_readers.h")
#include "supervis/keyword_readers.h"

void dbg_base() {
    K8 letter;
    Int nb = 0, n = 0;
    getvtx("DEBUG", "VERI_BASE", {.iocc = 1, .scal = TextOut(letter), .nbret = &n});
    getvis("DEBUG", "VERI_BASE_NB", {.iocc = 1, .scal = &nb, .nbret = &n});
    jv::verify_base_spill(letter[0], nb);
}
#endif
