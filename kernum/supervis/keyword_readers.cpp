// Keyword front ends: check the call, pick the output form and hand the
// request to the system layer's value readers.
#include "supervis/keyword_readers.h"

#include <algorithm>
#include <string>

#include "command_bridge.h"
#include "modelisa/model.h"
#include "supervis/utmess.h"

namespace {

// Checks shared by the five front ends; returns (occurrence, room).
std::pair<Int, Int> check_call(std::string_view motfac, const auto& a, bool has_vect, bool has_scal) {
    const Int uioc = a.iocc.value_or(0);
    ASSERT_T(lxlgut_len(motfac) == 0 || uioc > 0, "motfac == ' ' .or. uioc > 0");
    ASSERT_T(a.nbret != nullptr || has_scal || has_vect, "AU_MOINS_UN3(nbret, scal, vect)");
    ASSERT_T(!(has_vect && has_scal), "EXCLUS2(vect, scal)");
    return {uioc, a.nbval.value_or(1)};
}

void finish(const auto& a, Int umax, Int unbret) {
    if (a.nbret != nullptr)
        *a.nbret = unbret;
    else
        ASSERT_T(umax == unbret, "present(nbret) .or. umax .eq. unbret");
}

template <typename T, typename Reader>
void read_numbers(std::string_view motfac, std::string_view motcle, const GetvArgs<T>& a, Reader reader) {
    const bool has_vect = a.vect.data() != nullptr;
    const bool has_scal = a.scal != nullptr;
    const auto [uioc, umax] = check_call(motfac, a, has_vect, has_scal);
    Int unbret = 0;
    if (has_vect) {
        ASSERT_T(umax <= static_cast<Int>(a.vect.size()), "nbval .le. size(vect)");
        reader(motfac, motcle, uioc, umax, a.vect.data(), unbret);
    } else if (has_scal) {
        ASSERT_T(umax == 1, "nbval .eq. 1");
        T work = *a.scal;
        reader(motfac, motcle, uioc, umax, &work, unbret);
        if (unbret != 0) *a.scal = work;
    } else {
        ASSERT_T(umax == 0 || umax == 1, "nbval .eq. 0 .or. nbval .eq. 1");
        T scratch{};
        reader(motfac, motcle, uioc, umax, &scratch, unbret);
    }
    finish(a, umax, unbret);
}

template <typename Reader>
void read_texts(std::string_view motfac, std::string_view motcle, const GetvTextArgs& a, Int maxlen,
                Reader reader) {
    const bool has_vect = a.vect.p != nullptr;
    const bool has_scal = a.scal.has_value();
    const auto [uioc, umax] = check_call(motfac, a, has_vect, has_scal);
    Int unbret = 0;
    if (has_vect) {
        ASSERT_T(a.vect.n == 0 || umax <= static_cast<Int>(a.vect.n), "nbval .le. size(vect)");
        reader(motfac, motcle, uioc, umax, a.vect, unbret);
    } else if (has_scal) {
        ASSERT_T(umax == 1, "nbval .eq. 1");
        const TextOut scal = *a.scal;
        ASSERT_T(static_cast<Int>(scal.size()) <= maxlen, "len(scal) .le. maxlen");
        std::string work(static_cast<std::size_t>(maxlen), ' ');
        fassign(work, std::string_view(scal.data(), scal.size()));
        reader(motfac, motcle, uioc, umax, TextTable{work.data(), work.size(), 1}, unbret);
        if (unbret != 0) fassign(scal, std::string_view(work).substr(0, scal.size()));
    } else {
        ASSERT_T(umax == 0 || umax == 1, "nbval .eq. 0 .or. nbval .eq. 1");
        K8 scratch;
        reader(motfac, motcle, uioc, umax, TextTable::of(&scratch, 1), unbret);
    }
    finish(a, umax, unbret);
}

}  // namespace

void getvtx(std::string_view motfac, std::string_view motcle, const GetvTextArgs& args) {
    read_texts(motfac, motcle, args, 2550, getvtx_wrap);
}

void getvem(std::string_view mesh, std::string_view typent, std::string_view motfac, std::string_view motcle,
            const GetvTextArgs& args) {
    ASSERT_T(args.nbret != nullptr, "present(nbret)");
    getvtx(motfac, motcle, args);
    const Int nbval = args.nbval.value_or(1);
    if (nbval == 0) return;
    Int n = std::min(nbval, std::abs(*args.nbret));
    const TextTable names = args.vect.p != nullptr ? args.vect : TextTable{args.scal->data(), args.scal->size(), 1};
    verima(mesh, names, n, typent);
    *args.nbret = n;
}

void getvid(std::string_view motfac, std::string_view motcle, const GetvTextArgs& args) {
    read_texts(motfac, motcle, args, 255, getvid_wrap);
}

void getvis(std::string_view motfac, std::string_view motcle, const GetvArgs<Int>& args) {
    read_numbers(motfac, motcle, args, getvis_wrap);
}

void getvr8(std::string_view motfac, std::string_view motcle, const GetvArgs<double>& args) {
    read_numbers(motfac, motcle, args, getvr8_wrap);
}

void getvc8(std::string_view motfac, std::string_view motcle, const GetvArgs<Complex>& args) {
    read_numbers(motfac, motcle, args, getvc8_wrap);
}
