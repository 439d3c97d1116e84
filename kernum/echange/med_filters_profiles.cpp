// MED filters (block selections for parallel writes), profiles (lists of
// entity numbers) and Gauss-point localisations.
#include "echange/med_conversions.h"

using namespace med_conv;

// ------------------------------------------------------------------ filters
void vb_mfrall(Int nfilters, MedFilters& filters, Int& codret) {
    filters.data = MEDfilterAllocate(static_cast<int>(narrow(nfilters)));
    filters.n = filters.data ? nfilters : 0;
    codret = filters.data ? 0 : -1;
}

void vb_mfrblc(Int fid, Int nentity, Int nvalperent, Int nconstpervalue, Int constselect, Int switchmode,
               Int stmode, std::string_view profile, Int start, Int stride, Int count, Int blocksize,
               Int lastblocksize, MedFilters& filter, Int& codret) {
    const std::string p = c_text(profile);
    codret = MEDfilterBlockOfEntityCr(id(fid), narrow(nentity), narrow(nvalperent), narrow(nconstpervalue),
                                      narrow(constselect), sw(switchmode), stm(stmode), p.c_str(),
                                      static_cast<med_size>(narrow(start)), static_cast<med_size>(narrow(stride)),
                                      static_cast<med_size>(narrow(count)), static_cast<med_size>(narrow(blocksize)),
                                      static_cast<med_size>(narrow(lastblocksize)),
                                      static_cast<med_filter*>(filter.data));
}

void vb_mfrdea(Int nfilters, MedFilters& filters, Int& codret) {
    codret = MEDfilterDeAllocate(static_cast<int>(narrow(nfilters)), static_cast<med_filter*>(filters.data));
    filters = MedFilters{};
}

// ------------------------------------------------------------------ profiles
void vb_mpfnpf(Int fid, Int& n, Int& codret) { count_result(MEDnProfile(id(fid)), n, codret); }

void vb_mpfpfi(Int fid, Int profileit, TextOut profile, Int& size, Int& codret) {
    auto name = c_buffer(MED_NAME_SIZE);
    med_int s = 0;
    codret = MEDprofileInfo(id(fid), static_cast<int>(narrow(profileit)), name.data(), &s);
    from_c(name, profile);
    size = s;
}

void vb_mpfprr(Int fid, JvSpan<Int> values, Int size, std::string_view profile, Int& codret) {
    const std::string p = c_text(profile);
    MedInts v(size);
    codret = MEDprofileRd(id(fid), p.c_str(), v.data());
    v.widen_into(values);
}

void vb_mpfprw(Int fid, JvSpan<const Int> values, Int size, std::string_view profile, Int& codret) {
    const std::string p = c_text(profile);
    MedInts v(values, size);
    codret = MEDprofileWr(id(fid), p.c_str(), narrow(size), v.data());
}

void vb_mpfpsn(Int fid, std::string_view profile, Int& size, Int& codret) {
    const std::string p = c_text(profile);
    count_result(MEDprofileSizeByName(id(fid), p.c_str()), size, codret);
}

// ------------------------------------------------------------------ Gauss localisations
void vb_mlcnlc(Int fid, Int& n, Int& codret) { count_result(MEDnLocalization(id(fid)), n, codret); }

void vb_mlclci(Int fid, Int locit, TextOut localization, Int& geotype, Int& npoints, Int& spacedim,
               TextOut sectionmesh, Int& codret) {
    auto name = c_buffer(MED_NAME_SIZE), interp = c_buffer(MED_NAME_SIZE), section = c_buffer(MED_NAME_SIZE);
    med_geometry_type g = MED_NONE, sg = MED_NONE;
    med_int sdim = 0, nip = 0, nsection = 0;
    codret = MEDlocalizationInfo(id(fid), static_cast<int>(narrow(locit)), name.data(), &g, &sdim, &nip,
                                 interp.data(), section.data(), &nsection, &sg);
    from_c(name, localization);
    from_c(section, sectionmesh);
    geotype = g;
    npoints = nip;
    spacedim = sdim;
}

void vb_mlclor(Int fid, JvSpan<double> refcoords, JvSpan<double> pointcoords, JvSpan<double> weights,
               Int switchmode, std::string_view localization, Int& codret) {
    const std::string l = c_text(localization.substr(0, std::min<std::size_t>(localization.size(), MED_NAME_SIZE)));
    codret = MEDlocalizationRd(id(fid), l.c_str(), sw(switchmode), refcoords.data(), pointcoords.data(),
                               weights.data());
}

void vb_mlclow(Int fid, Int geotype, JvSpan<const double> refcoords, Int switchmode, Int npoints,
               JvSpan<const double> pointcoords, JvSpan<const double> weights, std::string_view localization,
               Int spacedim, std::string_view sectionmesh, Int& codret) {
    const std::string l = c_text(localization), s = c_text(sectionmesh);
    codret = MEDlocalizationWr(id(fid), l.c_str(), geo(geotype), narrow(spacedim), refcoords.data(), sw(switchmode),
                               narrow(npoints), pointcoords.data(), weights.data(), "", s.c_str());
}
