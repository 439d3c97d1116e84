// Creation of simple objects, collections with their internal objects,
// members and names of repertories, and growth of a repertory of names.
#include <cstring>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {

void jjcrec(Int ic, Int id, std::string_view genre, std::string_view type, Int nb, Int& position) {
    JvClass& c = cl(ic);
    const char g = genre.empty() ? ' ' : genre[0];
    const char t = type.empty() ? ' ' : type[0];
    c.GENR(id) = g;
    c.TYPE(id) = t;
    if (g == 'N' && t != 'K') utmess("F", "JEVEUX1_38");
    Int ltyp = ltyp_of_letter(t);
    switch (t) {
        case 'C': case 'I': case 'L': case 'R': case 'S': break;
        case 'K': {
            const std::string_view tt = trim_right(type);
            if (tt.size() <= 1) utmess("F", "JEVEUX1_39");
            Int v = 0;
            for (char ch : tt.substr(1)) v = v * 10 + (ch - '0');
            if (v < 1 || v > 512) utmess("F", "JEVEUX1_40", {.si = v});
            if (g == 'N' && v % 8 != 0) utmess("F", "JEVEUX1_41", {.si = v});
            if (g == 'N' && v > 24) utmess("F", "JEVEUX1_42", {.si = v});
            ltyp = v;
            break;
        }
        default: utmess("F", "JEVEUX1_43", {.valk = {type}});
    }
    c.LTYP(id) = ltyp;
    c.IADM1(id) = 0;
    c.IADM2(id) = 0;
    position = 0;
    if (nb < 1) {
        if (g == 'E') c.LONG(id) = 1;
        return;
    }
    Int hsize = 0;
    if (g != 'N') {
        c.LONG(id) = t == 'C' ? 2 * nb : nb;
        c.LONO(id) = c.LONG(id);
    } else {
        c.LONG(id) = nb;
        hsize = jjprem(nb);
        c.LONO(id) = ((hsize + 6) * lint + ltyp * (nb + 1) + ltyp - 1) / ltyp;
    }
    Int index = 0, pos = 0, handle = 0;
    jjalls(ltyp * c.LONO(id), ic, g, t, ltyp, "INIT", refkind_of(t, ltyp), index, pos, handle);
    c.IADM1(id) = pos;
    c.IADM2(id) = handle;
    jjecrs(pos, ic, id, 0, 'E', c.marq_pair(id));
    position = pos;
    if (g == 'N') {
        write_repertory_header(reinterpret_cast<Int*>(seg_values(pos)), hsize, ltyp, nb);
    }
}

namespace {

struct Key {
    Int len[3];
    K8 w[3];
};

Key split_key(std::string_view attributes) {
    Key k{};
    jjanal(attributes, 3, 3, k.len, TextTable::of(&k.w[0], 3));
    return k;
}

// Registers an internal object of collection nom24 with the given suffix.
Int register_internal(std::string_view nom24, std::string_view suffix) {
    FixedText<32> n(nom24);
    fassign(n.sub_out(25, 32), suffix);
    Int result = 0;
    jjcren(n, 1, result);
    return jvs().reg.osid;
}

}  // namespace

}  // namespace jv

using namespace jv;

void jecreo(std::string_view name, std::string_view attributes) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    if (name.size() > 24 && lxlgut_len(name) > 24) utmess("F", "JEVEUX_84", {.valk = {name}});
    const FixedText<32> nom(FixedText<24>(name).view());
    const Key k = split_key(attributes);
    const Int ic = class_slot(k.w[0][0]);
    if (ic == 0) utmess("F", "JEVEUX_68", {.valk = {k.w[0].sub(1, 1)}});
    r.curclass = ic;
    // The name of the current simple object is answered from the registers
    // without a search: it exists already, and is refused as any duplicate.
    if (nom.sub(1, 24) == r.osname.sub(1, 24) && r.osclass != 0 && r.osid != 0 &&
        cl(r.osclass).RNOM(r.osid) == nom.view())
        utmess("F", "JEVEUX_10", {.valk = {nom.view(), cl(r.osclass).basename.view()}});
    Int result = 0;
    jjvern(nom, 1, result);
    if (result == 2) utmess("F", "JEVEUX_85", {.valk = {nom.sub(1, 24)}});
    JvClass& c = cl(r.osclass);
    const Int id = r.osid;
    const char g = k.w[1][0];
    const char t = k.w[2][0];
    c.GENR(id) = g;
    c.TYPE(id) = t;
    if (t == 'K' && k.len[2] == 1) utmess("F", "JEVEUX_86", {.valk = {nom.sub(1, 24)}});
    if (g == 'N' && t != 'K') utmess("F", "JEVEUX_87", {.valk = {nom.sub(1, 24)}});
    Int ltyp = ltyp_of_letter(t);
    switch (t) {
        case 'C': case 'I': case 'L': case 'R': case 'S': break;
        case 'K': {
            Int v = 0;
            for (char ch : k.w[2].sub(2, static_cast<std::size_t>(std::min<Int>(k.len[2], 8))))
                v = (ch >= '0' && ch <= '9') ? v * 10 + (ch - '0') : -1000000;
            if (v < 1 || v > 512) utmess("F", "JEVEUX_88", {.valk = {k.w[2].trimmed()}});
            if (g == 'N' && v % 8 != 0) utmess("F", "JEVEUX_89", {.valk = {nom.sub(1, 24)}});
            if (g == 'N' && v > 24) utmess("F", "JEVEUX_90", {.valk = {nom.sub(1, 24)}});
            ltyp = v;
            break;
        }
        default: utmess("F", "JEVEUX_91", {.valk = {k.w[2].trimmed()}});
    }
    c.LTYP(id) = ltyp;
    if (g == 'E') {
        c.LONG(id) = 1;
        c.LONO(id) = 1;
    }
}

void jecrec(std::string_view name, std::string_view attributes, std::string_view access,
            std::string_view storage, std::string_view lengthmode, Int nmax) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const K24 n24(name);
    if (nmax < 1) utmess("F", "JEVEUX_67", {.valk = {n24.view()}});
    const Key k = split_key(attributes);
    const Int ic = class_slot(k.w[0][0]);
    if (ic == 0) utmess("F", "JEVEUX_68", {.valk = {k.w[0].sub(1, 1)}});
    r.curclass = ic;
    const FixedText<32> nom(n24.view());
    // The current collection's name is answered from the registers without a
    // search: it exists already, and is refused as any duplicate.
    if (n24 == r.coname && r.coclass != 0 && r.coid != 0 && cl(r.coclass).RNOM(r.coid) == nom.view())
        utmess("F", "JEVEUX_10", {.valk = {nom.view(), cl(r.coclass).basename.view()}});
    Int result = 0;
    jjvern(nom, 2, result);
    if (result == 1) utmess("F", "JEVEUX_69", {.valk = {n24.view()}});
    const Int coid = r.coid;
    JvClass& c = cl(ic);
    const char g = k.w[1][0];
    const char t = k.w[2][0];
    Int ltyp = 0;
    if (t == 'K') {
        if (k.len[2] == 2)
            ltyp = k.w[2][1] - '0';
        else if (k.len[2] == 3)
            ltyp = (k.w[2][1] - '0') * 10 + (k.w[2][2] - '0');
        else
            ltyp = 512;
    }
    const K8 stor(storage);
    const bool contig = stor == std::string_view("CONTIG");
    if (!contig && !(stor == std::string_view("DISPERSE")))
        utmess("F", "JEVEUX_70", {.valk = {storage}});
    const bool constant_text = lengthmode == "CONSTANT";
    if (!constant_text) {
        if (g == 'E') utmess("F", "JEVEUX_71", {.valk = {n24.view()}});
        if (contig && t == 'K' && ltyp != 8 && ltyp != 16 && ltyp != 24) utmess("F", "JEVEUX_72", {.valk = {n24.view()}});
    }
    Int pos = 0;
    jjcrec(ic, coid, "X", "I", 11, pos);
    const Int descpos = pos;
    desc_word(descpos, 1) = nmax;
    // Data object.
    Int ideso = register_internal(n24.view(), "$$DESO");
    r.curclass = ic;
    Int dummy = 0;
    jjcrec(ic, ideso, k.w[1].sub(1, 1), k.w[2].trimmed(), 0, dummy);
    if (g == 'E') c.LONO(ideso) = contig ? nmax : 1;
    desc_word(cl(ic).IADM1(coid), 2) = ideso;
    auto int_vector = [&](std::string_view suffix, Int len, Int word) {
        const Int id = register_internal(n24.view(), suffix);
        Int p = 0;
        jjcrec(ic, id, "V", "I", len, p);
        desc_word(cl(ic).IADM1(coid), word) = id;
        return id;
    };
    if (!contig) {
        int_vector("$$IADD", 2 * nmax, 3);
        int_vector("$$IADM", 2 * nmax, 4);
        int_vector("$$MARQ", 2 * nmax, 5);
    }
    if (lengthmode != "CONSTANT" && lengthmode != "VARIABLE") utmess("F", "JEVEUX_02");
    if (lengthmode == "VARIABLE") {
        int_vector("$$LONG", nmax, 8);
        int_vector("$$LONO", contig ? nmax + 1 : nmax, 9);
        int_vector("$$LUTI", nmax, 10);
    }
    const std::string_view acc2 = access.substr(0, std::min<std::size_t>(2, access.size()));
    if (acc2 != "NO" && acc2 != "NU") utmess("F", "JEVEUX_81", {.valk = {acc2}});
    FixedText<32> rep;
    bool hasrep = false;
    if (access.size() >= 4) {
        if (access[2] != ' ') utmess("F", "JEVEUX_82", {.valk = {access}});
        if (access.size() > 28) utmess("F", "JEVEUX_83", {.valk = {access}});
        rep = access.substr(3, std::min<std::size_t>(25, access.size() - 3));
        hasrep = lxlgut_len(rep.view()) != 0;
    }
    if (acc2 == "NO") {
        Int idnom = 0;
        if (!hasrep) {
            idnom = register_internal(n24.view(), "$$NOM");
            Int p = 0;
            jjcrec(ic, idnom, "N", "K8", nmax, p);
        } else {
            Int res = 0;
            jjcren(rep, 0, res);
            if (res == 0) {
                r.curclass = ic;
                jjcren(rep, 1, res);
                idnom = r.osid;
                Int p = 0;
                jjcrec(ic, idnom, "N", "K8", nmax, p);
            } else if (res == 1) {
                if (r.osclass != ic) utmess("F", "JEVEUX_78", {.valk = {rep.view()}});
                idnom = r.osid;
                if (c.LONG(idnom) < nmax) utmess("F", "JEVEUX_79", {.valk = {rep.view()}});
                if (c.GENR(idnom) != 'N') utmess("F", "JEVEUX_80", {.valk = {rep.view()}});
                const Int save = s.mk.ipgc;
                s.mk.ipgc = -1;
                Int index = 0;
                jxveuo('L', refkind_of(c.TYPE(idnom), c.LTYP(idnom)), 1, index);
                s.mk.ipgc = save;
            } else {
                utmess("F", "JEVEUX_77", {.valk = {rep.view()}});
            }
        }
        desc_word(cl(ic).IADM1(coid), 6) = idnom;
    } else {
        const Int idnum = int_vector("$$NUM", 2, 11);
        obj_ints(ic, idnum)[0] = nmax;
    }
    // The registers designate the collection again.
    r.coclass = ic;
    r.coid = coid;
    r.coname = n24;
    r.osname = FixedText<32>();
    std::memset(r.osname.data(), '$', 24);
}

void jecroc(std::string_view accessname32) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    if (accessname32.size() != 32) utmess("F", "JEVEUX_95");
    const FixedText<32> nom(accessname32);
    Int result = 0;
    jjvern(nom, 3, result);
    if (result == 0) utmess("F", "JEVEUX_25", {.valk = {nom.sub(1, 24)}});
    if (result == 1) {
        if (nom.sub(25, 32) == "$$XNUM  ") utmess("F", "JEVEUX_96", {.valk = {nom.sub(1, 24)}});
        JvClass& c = cl(r.osclass);
        Int index = 0;
        jxveuo('E', refkind_of(c.TYPE(r.osid), c.LTYP(r.osid)), 1, index);
        jjcroc("        ", 3);
    } else {
        Int descpos = 0;
        jjallc(r.coclass, r.coid, 'E', descpos);
        jjcroc(nom.sub(25, 32), 3);
    }
}

void jucroc(std::string_view collection, std::string_view membername, Int number, Int length, Int& address) {
    const FixedText<32> acc = number < 1 ? jexnom(collection, membername) : jexnum(collection, number);
    jecroc(acc);
    jeecra(acc, "LONMAX", length);
    jeecra(acc, "LONUTI", length);
    jeveuo(acc, "E", address);
}

void jucroc_wrap(std::string_view collection, std::string_view membername, Int number, Int length,
                 void*& pointer) {
    const FixedText<32> acc = number < 1 ? jexnom(collection, membername) : jexnum(collection, number);
    jecroc(acc);
    jeecra(acc, "LONMAX", length);
    jeecra(acc, "LONUTI", length);
    jeveuoc(acc, "E", pointer);
}

void juagrn(std::string_view name, Int newcap) {
    jemarq();
    Int nommax = 0, ltyp = 0;
    jelira(name, "NOMMAX", nommax);
    K8 type;
    jelira(name, "TYPE", type);
    jelira(name, "LTYP", ltyp);
    ASSERT(type[0] == 'K');
    ASSERT(ltyp == 8 || ltyp == 16 || ltyp == 24 || ltyp == 32 || ltyp == 80);
    const std::string lt = std::to_string(ltyp);
    Int a = 0;
    wkvect("&&JEAGRN.TMP", "V V K" + lt, newcap, a);
    const Int ncopy = std::min(newcap, nommax);
    const int rk = refkind_of('K', ltyp);
    for (Int i = 1; i <= ncopy; ++i) {
        char* dst = reinterpret_cast<char*>(zbase(rk) + (a + i - 2) * ltyp);
        jenuno(jexnum(name, i), TextOut(dst, static_cast<std::size_t>(ltyp)));
    }
    jedetr(name);
    jecreo(name, "V N K" + lt);
    jeecra(name, "NOMMAX", newcap);
    for (Int i = 1; i <= ncopy; ++i) {
        jeveuo("&&JEAGRN.TMP", "L", a);
        const char* src = reinterpret_cast<const char*>(zbase(rk) + (a + i - 2) * ltyp);
        jecroc(jexnom(name, std::string_view(src, static_cast<std::size_t>(ltyp))));
    }
    jedetr("&&JEAGRN.TMP");
    jedema();
}
