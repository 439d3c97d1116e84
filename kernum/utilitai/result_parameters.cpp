// Parameters of a result container: their names, description and value
// objects, and the creation or reuse of a result for a number of indices.
#include "utilitai/result_parameters.h"

#include <array>
#include <string>
#include <vector>

#include "calculel/store_probes.h"
#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"

namespace {

struct ValueType {
    std::string_view type;    // as written after the marker
    std::string_view suffix;  // value object
    std::string_view genre;   // store type of the value object
};
constexpr std::array<ValueType, 8> kTypes = {{{"R", ".RSPR", "R"},
                                              {"C", ".RSPC", "C"},
                                              {"I", ".RSPI", "I"},
                                              {"K8", ".RSP8", "K8"},
                                              {"K16", ".RS16", "K16"},
                                              {"K24", ".RS24", "K24"},
                                              {"K32", ".RS32", "K32"},
                                              {"K80", ".RS80", "K80"}}};

}  // namespace

void utpara(std::string_view base, std::string_view nomsd, std::string_view typesd, Int nbordr) {
    jemarq();
    const std::string r(K19(nomsd).view()), b(base.substr(0, 1));
    constexpr Int room = 100;
    std::vector<K32> para(room);
    Int nb_para = 0;
    utpar1(typesd, room, TextTable::of(para.data(), para.size()), nb_para);

    // Names, markers and types of the entries.
    std::vector<std::size_t> hash(std::size_t(nb_para), 0);
    std::vector<std::size_t> tyidx(std::size_t(nb_para), 0);
    std::vector<bool> access(std::size_t(nb_para), false);
    const std::string nova = r + ".NOVA", tava = r + ".TAVA";
    jecreo(nova, b + " N K16");
    jeecra(nova, "NOMMAX", nb_para);
    for (Int i = 1; i <= nb_para; ++i) {
        const std::string_view p = para[std::size_t(i - 1)].view();
        const std::size_t i1 = p.find('#');
        ASSERT_T(i1 != std::string_view::npos && i1 >= 1, "i1 .ge. 2");
        hash[std::size_t(i - 1)] = i1;
        jecroc(jexnom(nova, K16(p.substr(0, i1)).view()));
    }
    jecrec(tava, b + " V K8", "NU", "CONTIG", "CONSTANT", nb_para);
    jeecra(tava, "LONMAX", 4);
    std::array<Int, 8> count{};
    for (Int i = 1; i <= nb_para; ++i) {
        const std::string_view p = para[std::size_t(i - 1)].view();
        const std::size_t i1 = hash[std::size_t(i - 1)];
        const std::string_view marker = p.substr(i1, 3);
        ASSERT_T(marker == "#A#" || marker == "#P#", "para(i1:i1+2) .eq. '#A#' .or. para(i1:i1+2) .eq. '#P#'");
        access[std::size_t(i - 1)] = p[i1 + 1] == 'A';
        const std::string_view type = trim_right(p.substr(i1 + 3, std::min<std::size_t>(8, p.size() - i1 - 3)));
        std::size_t t = kTypes.size();
        for (std::size_t k = 0; k < kTypes.size(); ++k)
            if (type == kTypes[k].type) t = k;
        ASSERT_T(t < kTypes.size(), ".false.");
        tyidx[std::size_t(i - 1)] = t;
        ++count[t];
    }
    for (std::size_t t = 0; t < kTypes.size(); ++t) {
        const Int n = count[t];
        if (n < 1) continue;
        const std::string values = r + std::string(kTypes[t].suffix);
        if (n * nbordr > 0) {
            Int a = 0;
            wkvect(values, b + " V " + std::string(kTypes[t].genre), n * nbordr, a);
            jeecra(values, "LONUTI", 0);
            if (t <= 2) jeundf(values);
        } else {
            jecreo(values, b + " V " + std::string(kTypes[t].genre));  // no storage slot: declared, no value
        }
        Int k = 0;
        for (Int i = 1; i <= nb_para; ++i) {
            if (tyidx[std::size_t(i - 1)] != t) continue;
            ++k;
            const std::string_view p = para[std::size_t(i - 1)].view();
            Int num = 0;
            jenonu(jexnom(nova, K16(p.substr(0, hash[std::size_t(i - 1)])).view()), num);
            JvSpan<K8> d;
            jeveuo(jexnum(tava, num), "E", d);
            fassign(d(1), kTypes[t].suffix);
            fassign(d(2), std::to_string(k));
            fassign(d(3), std::to_string(n));
            fassign(d(4), access[std::size_t(i - 1)] ? "ACCES" : "PARA");
        }
    }
    jedema();
}

void utcrre(std::string_view result, Int nbordr) {
    jemarq();
    K8 name;
    K16 type, command;
    getres(name, type, command);
    const std::string r(K19(result).view());
    Int e = 0;
    jeexin(r + ".DESC", e);
    if (e == 0) {
        rscrsd("G", r, type.view(), nbordr);
    } else {
        Int nmax = 0;
        jelira(r + ".ORDR", "LONMAX", nmax);
        if (nmax < nbordr) rsagsd(r, nbordr);
        rsrusd(r, nbordr + 1);
    }
    jedema();
}
