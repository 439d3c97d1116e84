// MED fields: creation, questions by index and by name (with an existence
// test of the field or of its step first where a missing one is an expected
// answer), value counts, and values written and read with a profile or
// through a filter. Field values are 8-byte reals.
#include "echange/med_conversions.h"
#include "supervis/utmess.h"
#include "utilitai/text_coding.h"

using namespace med_conv;

namespace {
// True when the object of the field class exists in the file.
bool field_object_exists(Int fid, const std::string& name) {
    med_bool exists = MED_FALSE;
    const med_err err = MEDfileObjectExist(id(fid), MED_FIELD, name.c_str(), &exists);
    return err >= 0 && exists == MED_TRUE;
}

const unsigned char* bytes(JvSpan<const double> v) { return reinterpret_cast<const unsigned char*>(v.data()); }
}  // namespace

void vb_mfdcre(Int fid, std::string_view field, std::string_view mesh, Int fieldtype, std::string_view compnames,
               std::string_view compunits, Int ncomp, Int& codret) {
    const std::string f = c_text(field), m = c_text(mesh);
    const std::string cn = c_names(compnames, ncomp, MED_SNAME_SIZE), cu = c_names(compunits, ncomp, MED_SNAME_SIZE);
    // A blank time unit (nothing once the blanks are dropped).
    const std::string dtunit;
    codret = MEDfieldCr(id(fid), f.c_str(), static_cast<med_field_type>(narrow(fieldtype)), narrow(ncomp),
                        cn.c_str(), cu.c_str(), dtunit.c_str(), m.c_str());
}

void vb_mfdcsi(Int fid, std::string_view field, Int stepit, Int& numdt, Int& numit, double& dt, Int& codret) {
    const std::string f = c_text(field);
    med_int a = 0, b = 0;
    codret = MEDfieldComputingStepInfo(id(fid), f.c_str(), static_cast<int>(narrow(stepit)), &a, &b, &dt);
    numdt = a;
    numit = b;
}

void vb_mfdfdi(Int fid, Int fieldit, TextOut field, Int& fieldtype, TextOut compnames, TextOut compunits,
               Int& nsteps, Int& codret) {
    const int it = static_cast<int>(narrow(fieldit));
    // The component texts the library writes are as long as the field has
    // components.
    const med_int ncomp = MEDfieldnComponent(id(fid), it);
    const std::size_t room = static_cast<std::size_t>(ncomp > 0 ? ncomp : 0) * MED_SNAME_SIZE;
    auto name = c_buffer(MED_NAME_SIZE), mesh = c_buffer(MED_NAME_SIZE), unit = c_buffer(MED_SNAME_SIZE);
    auto cn = c_buffer(room), cu = c_buffer(room);
    med_bool local = MED_FALSE;
    med_field_type type = MED_FLOAT64;
    med_int n = 0;
    codret = MEDfieldInfo(id(fid), it, name.data(), mesh.data(), &local, &type, cn.data(), cu.data(), unit.data(), &n);
    from_c(name, field);
    from_c(cn, compnames);
    from_c(cu, compunits);
    fieldtype = static_cast<Int>(type);
    nsteps = n;
}

void vb_mfdfin(Int fid, std::string_view field, TextOut mesh, Int& nsteps, TextOut compnames, TextOut compunits,
               Int& codret) {
    const std::string f = c_text(field);
    if (!field_object_exists(fid, f)) {
        nsteps = 0;
        codret = -1;
        return;
    }
    const med_int ncomp = MEDfieldnComponentByName(id(fid), f.c_str());
    const std::size_t room = static_cast<std::size_t>(ncomp > 0 ? ncomp : 0) * MED_SNAME_SIZE;
    auto m = c_buffer(MED_NAME_SIZE), unit = c_buffer(MED_SNAME_SIZE), cn = c_buffer(room), cu = c_buffer(room);
    med_bool local = MED_FALSE;
    med_field_type type = MED_FLOAT64;
    med_int n = 0;
    codret = MEDfieldInfoByName(id(fid), f.c_str(), m.data(), &local, &type, cn.data(), cu.data(), unit.data(), &n);
    from_c(m, mesh);
    from_c(cn, compnames);
    from_c(cu, compunits);
    nsteps = n;
}

void vb_mfdncn(Int fid, std::string_view field, Int& ncomp, Int& codret) {
    const std::string f = c_text(field);
    count_result(MEDfieldnComponentByName(id(fid), f.c_str()), ncomp, codret);
}

void vb_mfdnfc(Int fid, Int fieldit, Int& ncomp, Int& codret) {
    count_result(MEDfieldnComponent(id(fid), static_cast<int>(narrow(fieldit))), ncomp, codret);
}

void vb_mfdnfd(Int fid, Int& n, Int& codret) { count_result(MEDnField(id(fid)), n, codret); }

void vb_mfdonp(Int fid, std::string_view field, Int numdt, Int numit, Int enttype, Int geotype, Int meshit,
               std::string_view mesh, TextOut defprofile, TextOut deflocalization, Int& nprofiles, Int& codret) {
    // Files of MED 3.2 and later keep each step in a group of the field
    // named by the two numbers: the step itself is tested there.
    Int major = 0, minor = 0, release = 0;
    vb_mfinvr(fid, major, minor, release, codret);
    FixedText<73> tested;
    if ((major == 3 && minor > 1) || major > 3) {
        const std::string_view f = trim_right(field);
        ASSERT_T(f.size() <= 32, "lxlgut(nomcha).le.32");
        FixedText<20> dt, it;
        codent(numdt, "D0", dt);
        codent(numit, "D0", it);
        tested = std::string_view(std::string(f) + "/" + std::string(dt.view()) + std::string(it.view()));
    } else {
        tested = std::string_view(field);
    }
    if (!field_object_exists(fid, std::string(tested.trimmed()))) {
        nprofiles = 0;
        codret = -1;
        return;
    }
    const std::string f = c_text(field);
    auto pfl = c_buffer(MED_NAME_SIZE), loc = c_buffer(MED_NAME_SIZE);
    count_result(MEDfieldnProfile(id(fid), f.c_str(), narrow(numdt), narrow(numit), ent(enttype), geo(geotype),
                                  pfl.data(), loc.data()),
                 nprofiles, codret);
    from_c(pfl, defprofile);
    from_c(loc, deflocalization);
}

void vb_mfdonv(Int fid, std::string_view field, Int enttype, Int geotype, std::string_view mesh, Int numdt,
               Int numit, Int profileit, TextOut profile, Int stmode, Int& profilesize, TextOut localization,
               Int& npoints, Int& nvalues, Int& codret) {
    const std::string f = c_text(field);
    auto pfl = c_buffer(MED_NAME_SIZE), loc = c_buffer(MED_NAME_SIZE);
    med_int psize = 0, nip = 0;
    count_result(MEDfieldnValueWithProfile(id(fid), f.c_str(), narrow(numdt), narrow(numit), ent(enttype),
                                           geo(geotype), static_cast<int>(narrow(profileit)), stm(stmode), pfl.data(),
                                           &psize, loc.data(), &nip),
                 nvalues, codret);
    from_c(pfl, profile);
    from_c(loc, localization);
    profilesize = psize;
    npoints = nip;
}

void vb_mfdraw(Int fid, std::string_view field, const MedFilters& filter, JvSpan<const double> values,
               std::string_view localization, Int enttype, Int geotype, Int numdt, double dt, Int numit,
               Int& codret) {
    const std::string f = c_text(field), l = c_text(localization);
    codret = MEDfieldValueAdvancedWr(id(fid), f.c_str(), narrow(numdt), narrow(numit), dt, ent(enttype), geo(geotype),
                                     l.c_str(), first_filter(filter), bytes(values));
}

void vb_mfdrpr(Int fid, std::string_view field, JvSpan<double> values, Int switchmode, Int compselect,
               std::string_view profile, Int stmode, Int enttype, Int geotype, Int numdt, Int numit, Int& codret) {
    const std::string f = c_text(field), p = c_text(profile);
    codret = MEDfieldValueWithProfileRd(id(fid), f.c_str(), narrow(numdt), narrow(numit), ent(enttype), geo(geotype),
                                        stm(stmode), p.c_str(), sw(switchmode), narrow(compselect),
                                        reinterpret_cast<unsigned char*>(values.data()));
}

void vb_mfdrpw(Int fid, std::string_view field, JvSpan<const double> values, Int switchmode, Int nentity,
               std::string_view localization, Int compselect, std::string_view profile, Int stmode, Int enttype,
               Int geotype, Int numdt, double dt, Int numit, Int& codret) {
    const std::string f = c_text(field), l = c_text(localization), p = c_text(profile);
    codret = MEDfieldValueWithProfileWr(id(fid), f.c_str(), narrow(numdt), narrow(numit), dt, ent(enttype),
                                        geo(geotype), stm(stmode), p.c_str(), l.c_str(), sw(switchmode),
                                        narrow(compselect), narrow(nentity), bytes(values));
}
