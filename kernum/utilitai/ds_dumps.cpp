#include "utilitai/ds_dumps.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "jeveux/jeveux.h"
#include "mpi/vbmpi.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/element_products.h"
#include "utilitai/listing_lines.h"
#include "utilitai/tables.h"

namespace {

// The name pattern: 24 "?" with the fragment written from the position.
K24 name_pattern(std::string_view fragment, Int position) {
    std::string p(24, '?');
    if (position >= 1 && position <= 24) {
        const auto at = static_cast<std::size_t>(position - 1);
        p.replace(at, std::min(fragment.size(), p.size() - at), fragment.substr(0, p.size() - at));
    }
    return K24(p);
}

// Attributes and/or contents of one object or member, with a blank comment.
void attributes_contents(Int unit, std::string_view name, bool attributes, bool contents) {
    if (attributes) jeimpa(unit, name, " ");
    if (contents) jeimpo(unit, name, " ");
}

}  // namespace

void utimsd(Int unit, Int level, bool attributes, bool contents, std::string_view fragment, Int position,
            std::string_view base, const UtimsdOpt& opt) {
    jemarq();
    const std::string_view letter = base.empty() ? std::string_view(" ") : base.substr(0, 1);
    if (position != 0) {
        const auto length = static_cast<Int>(fragment.size());
        if (length > 24) utmess("F", "UTILITAI5_42");
        if (position < 0 || position > 24) utmess("F", "UTILITAI5_43");
        if (length + position > 25) utmess("F", "UTILITAI5_44");
    }
    const K24 pattern = name_pattern(fragment, position);

    const ListingUnit out(unit);
    out.empty();
    out.line(FreeLine().text("====> IMPR_CO DE LA STRUCTURE DE DONNEE : ").text(pattern.view()));
    out.line(FreeLine()
                 .text("ATTRIBUT : ")
                 .logical(attributes)
                 .text(" CONTENU : ")
                 .logical(contents)
                 .text(" BASE : >")
                 .text(letter)
                 .text("<"));

    // With position 0 the store takes every name whatever the text.
    const std::string_view part = position == 0 ? std::string_view(" ") : fragment;
    Int n = 0;
    jelstc(letter, part, position, 0, TextTable{}, n);
    n = -n;
    out.line(FreeLine().text("NOMBRE D'OBJETS (OU COLLECTIONS) TROUVES :").integer(n));
    out.empty();
    if (n == 0) {
        jedema();
        return;
    }

    JvSpan<K24> names;
    vb_allocate(n, names);
    Int count = 0;
    jelstc(letter, part, position, n, TextTable::of(names.data(), names.size()), count);
    uttr24(names, n);

    if (level == 0) {
        for (Int i = 1; i <= n; ++i) out.line(FreeLine().text("      >").text(names(i).view()).text("<"));
    } else if (level == -1) {
        ASSERT_T(opt.perm.has_value(), "present(perm)");
        ASSERT_T(feq(*opt.perm, "OUI") || feq(*opt.perm, "NON"), "perm .eq. 'OUI' .or. perm .eq. 'NON'");
    } else if (level >= 1) {
        const std::string equals(80, '=');
        for (const bool attr : {true, false}) {
            if (!(attr ? attributes : contents)) continue;
            out.line(equals);
            out.line(FreeLine().text(attr ? " IMPRESSION DES ATTRIBUTS DES OBJETS TROUVES :"
                                          : " IMPRESSION DU CONTENU DES OBJETS TROUVES :"));
            for (Int i = 1; i <= n; ++i) {
                K8 kind;
                jelira(names(i).view(), "XOUS", kind);
                utimob(unit, names(i).view(), level, attr, !attr, kind.view().substr(0, 1));
            }
        }
    }

    out.line(FreeLine().text("====> FIN IMPR_CO DE LA STRUCTURE DE DONNEE : ").text(pattern.view()));
    vb_deallocate(names);
    jedema();
}

void utimob(Int unit, std::string_view name, Int level, bool attributes, bool contents, std::string_view kind) {
    ListingUnit(unit).line(std::string(80, '-'));
    if (feq(kind, "X")) utimco(unit, name, level, attributes, contents);
    else if (feq(kind, "S")) utimos(unit, name, attributes, contents);
    else utmess("F", "UTILITAI5_41", {.sk = kind});
}

void utimos(Int unit, std::string_view name, bool attributes, bool contents) {
    Int iret = 0;
    jeexin(name, iret);
    if (iret == 0) {
        utmess("A", "UTILITAI_99", {.sk = name});
        return;
    }
    attributes_contents(unit, name, attributes, contents);
}

void utimco(Int unit, std::string_view name, Int level, bool attributes, bool contents) {
    Int iret = 0;
    jeexin(name, iret);
    if (iret == 0) {
        utmess("A", "UTILITAI_99", {.sk = name});
        return;
    }
    Int members = 0;
    jelira(name, "NMAXOC", members);
    K8 access;
    jelira(name, "ACCES", access);
    const K24 name24(name);
    ListingUnit(unit).line(FreeLine().text("IMPRESSION DE LA COLLECTION : ").text(name24.view()));
    if (attributes) jeimpa(unit, name, " ");
    if (contents && access.view().starts_with("NO"))
        jeprat(unit, name, "$$NOM", "REPERTOIRE DE NOMS DE LA COLLECTION :" + std::string(name24.view()));
    const Int last = level == 1 ? std::min<Int>(members, 10) : members;
    for (Int i = 1; i <= last; ++i) {
        const FixedText<32> member = jexnum(name, i);
        Int exists = 0;
        jeexin(member, exists);
        if (exists != 0) attributes_contents(unit, member, attributes, contents);
    }
}

void debug_print(std::string_view name, const DebugPrintOpt& opt) {
    const Int unit = opt.unit.value_or(6);
    Int rank = 0, size = 1;
    vbmpi_info({.rank = &rank, .size = &size});
    for (Int r = 0; r < size; ++r) {
        if (r == rank) {
            utimsd(unit, 2, false, true, name, 1, " ");
            std::fflush(ulfile(unit));
        }
        vbmpi_barrier();
    }
}

void imprsd(std::string_view kind, std::string_view name, Int unit, std::string_view title) {
    jemarq();
    ASSERT_T(unit != 0 && unit <= 100, "(ific .ne. 0) .and. (ific .le. 100)");
    const ListingUnit out(unit);
    out.empty();
    out.line(FreeLine().text(std::string(47, '-')));
    out.line(FreeLine().text(title));

    const FixedText<16> k16(kind);
    if (feq(k16, "TABLE")) {
        FixedText<19> table(name.substr(0, std::min<std::size_t>(17, name.size())));
        JvSpan<Int> tbnp;
        jeveuo(std::string(table.view()) + ".TBNP", "L", tbnp);
        const Int npara = tbnp(1);
        JvSpan<K24> tblp;
        jeveuo(std::string(table.view()) + ".TBLP", "L", tblp);
        JvSpan<K16> params;
        vb_allocate(npara, params);
        for (Int i = 1; i <= npara; ++i) params(i) = K16(tblp(4 * (i - 1) + 1).view().substr(0, 16));
        tbimpr(table.view(), "VIMBO", unit, npara, TextTable::of(params.data(), params.size()), 0, "1PE12.5");
        vb_deallocate(params);
    } else if (feq(k16, "CHAMP") || feq(k16, "CHAMP_GD") || feq(k16, "CHAMP_S")) {
        const FixedText<19> field(name);
        for (std::string_view type : {"CHAM_NO_S", "CHAM_ELEM_S", "CHAM_NO", "CHAM_ELEM", "RESUELEM"}) {
            Int iret = 0;
            exisd(type, field.view(), iret);
            if (iret == 0) continue;
            if (type == "RESUELEM") {
                out.line(FreeLine().text("TYPE : RESUELEM NON TRAITE."));
            } else {
                // The printers of simple fields and the conversions into them
                // are not in this kernel yet: a field is never passed over.
                ASSERT_T(false, "imprsd: the printers of fields are not available");
            }
        }
    } else if (feq(k16, "CARTE")) {
        Int iret = 0;
        exisd("CARTE", FixedText<19>(name).view(), iret);
        ASSERT_T(iret == 0, "imprsd: the printer of maps is not available");
    } else if (feq(k16, "MATRICE")) {
        ASSERT_T(false, "imprsd: the printer of assembled matrices is not available");
    } else {
        utmess("F", "UTILITAI_47", {.sk = kind});
    }
    jedema();
}
