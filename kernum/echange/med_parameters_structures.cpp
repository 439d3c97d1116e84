// MED scalar parameters, structural element models and their support meshes.
#include "echange/med_conversions.h"

using namespace med_conv;

// ------------------------------------------------------------------ scalar parameters
void vb_mprcre(Int fid, std::string_view param, Int paramtype, std::string_view description,
               std::string_view dtunit, Int& codret) {
    const std::string p = c_text(param), d = c_text(description), u = c_text(dtunit);
    codret = MEDparameterCr(id(fid), p.c_str(), static_cast<med_parameter_type>(narrow(paramtype)), d.c_str(),
                            u.c_str());
}

void vb_mprrvw(Int fid, std::string_view param, Int numdt, Int numit, double dt, double value, Int& codret) {
    const std::string p = c_text(param);
    codret = MEDparameterValueWr(id(fid), p.c_str(), narrow(numdt), narrow(numit), dt,
                                 reinterpret_cast<const unsigned char*>(&value));
}

// ------------------------------------------------------------------ structural elements
void vb_msecre(Int fid, std::string_view model, Int modeldim, std::string_view supportmesh, Int senttype,
               Int sgeotype, Int& mgeotype, Int& codret) {
    const std::string m = c_text(model), s = c_text(supportmesh);
    const med_geometry_type g =
        MEDstructElementCr(id(fid), m.c_str(), narrow(modeldim), s.c_str(), ent(senttype), geo(sgeotype));
    mgeotype = g;
    codret = g < 0 ? -1 : 0;
}

void vb_msense(Int fid, Int& n, Int& codret) { count_result(MEDnStructElement(id(fid)), n, codret); }

void vb_msesei(Int fid, Int modelit, TextOut model, Int& mgeotype, Int& modeldim, TextOut supportmesh,
               Int& senttype, Int& snnode, Int& sncell, Int& sgeotype, Int& nconstatt, Int& anyprofile,
               Int& nvaratt, Int& codret) {
    auto m = c_buffer(MED_NAME_SIZE), s = c_buffer(MED_NAME_SIZE);
    med_geometry_type mg = MED_NONE, sg = MED_NONE;
    med_entity_type se = MED_UNDEF_ENTITY_TYPE;
    med_int md = 0, nn = 0, nc = 0, nca = 0, nva = 0;
    med_bool pfl = MED_FALSE;
    codret = MEDstructElementInfo(id(fid), static_cast<int>(narrow(modelit)), m.data(), &mg, &md, s.data(), &se, &nn,
                                  &nc, &sg, &nca, &pfl, &nva);
    from_c(m, model);
    from_c(s, supportmesh);
    mgeotype = mg;
    modeldim = md;
    senttype = se;
    snnode = nn;
    sncell = nc;
    sgeotype = sg;
    nconstatt = nca;
    anyprofile = pfl == MED_TRUE ? 1 : 0;
    nvaratt = nva;
}

void vb_msevac(Int fid, std::string_view model, std::string_view attname, Int atttype, Int ncomp, Int& codret) {
    const std::string m = c_text(model), a = c_text(attname);
    codret = MEDstructElementVarAttCr(id(fid), m.c_str(), a.c_str(), static_cast<med_attribute_type>(narrow(atttype)),
                                      narrow(ncomp));
}

void vb_msmcre(Int fid, std::string_view supportmesh, Int dim, std::string_view description, Int axistype,
               std::string_view axisnames, std::string_view axisunits, Int& codret) {
    const std::string s = c_text(supportmesh), d = c_text(description);
    const std::string an = c_names(axisnames, dim, MED_SNAME_SIZE), au = c_names(axisunits, dim, MED_SNAME_SIZE);
    codret = MEDsupportMeshCr(id(fid), s.c_str(), narrow(dim), narrow(dim), d.c_str(),
                              static_cast<med_axis_type>(narrow(axistype)), an.c_str(), au.c_str());
}

void vb_msmnsm(Int fid, Int& n, Int& codret) { count_result(MEDnSupportMesh(id(fid)), n, codret); }

void vb_msmsmi(Int fid, Int meshit, TextOut supportmesh, Int& dim, TextOut description, Int& axistype,
               TextOut axisnames, TextOut axisunits, Int& codret) {
    auto s = c_buffer(MED_NAME_SIZE), d = c_buffer(MED_COMMENT_SIZE);
    auto an = c_buffer(3 * MED_SNAME_SIZE), au = c_buffer(3 * MED_SNAME_SIZE);
    // The library's space and mesh dimensions land in one variable: the
    // kernel gets one dimension.
    med_int sdim = 0;
    med_axis_type axis = MED_UNDEF_AXIS_TYPE;
    codret = MEDsupportMeshInfo(id(fid), static_cast<int>(narrow(meshit)), s.data(), &sdim, &sdim, d.data(), &axis,
                                an.data(), au.data());
    from_c(s, supportmesh);
    from_c(d, description);
    from_c(an, axisnames);
    from_c(au, axisunits);
    dim = sdim;
    axistype = axis;
}
