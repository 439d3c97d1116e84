// Quantity and local-mode queries on the loaded catalogue, and the small store
// routines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calculel/coded_components.h"
#include "calculel/store_probes.h"
#include "catalogue_fixture.h"
#include "machine_constants.h"

namespace {

// Runs f with item `item` of quantity gd's description set to `value`, then
// puts the catalogue back.
template <typename F>
void with_description(Int gd, Int item, Int value, F f) {
    JvSpan<Int> d;
    jeveuo(jexnum("&CATA.GD.DESCRIGD", gd), "E", d);
    const Int old = d(item);
    d(item) = value;
    f();
    jeveuo(jexnum("&CATA.GD.DESCRIGD", gd), "E", d);
    d(item) = old;
}

std::string fatal_key(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(QuantityQueries, CountsOfQuantitiesAndModes) {
    catalogue_load_output();
    const Int geom = num("&CATA.GD.NOMGD", "GEOM_R"), depl = num("&CATA.GD.NOMGD", "DEPL_R");
    const Int mdep = num("&CATA.GD.NOMGD", "MDEP_R"), vdep = num("&CATA.GD.NOMGD", "VDEP_R");
    EXPECT_EQ(nbec(geom), 1);
    EXPECT_EQ(nbcmp(geom), 3);
    EXPECT_EQ(nbcmp(depl), 7);
    EXPECT_EQ(nbcmp(mdep), 7);  // through its line quantity
    EXPECT_EQ(nbec(vdep), 1);
    EXPECT_EQ(scalai(num("&CATA.GD.NOMGD", "DEPL_C")).str(), "C");

    Int imodeloc = 0, ilcum = 0;
    jeveuo("&CATA.TE.MODELOC", "L", imodeloc);
    jeveuo(jexatr("&CATA.TE.MODELOC", "LONCUM"), "L", ilcum);
    const Int* modeloc = &zi(imodeloc);
    const Int* loncum = &zi(ilcum);
    Int nec = 0, dg[3] = {-1, -5, -5};
    dgmode(num("&CATA.TE.NOMMOLOC", "MECA_HEXA20     GEOM"), modeloc, loncum, nec, dg);
    EXPECT_EQ(nec, 1);
    EXPECT_EQ(dg[0], 14);
    const Int matr = num("&CATA.TE.NOMMOLOC", "MECA_HEXA20     MATR");
    dgmode(matr, modeloc, loncum, nec, dg);
    EXPECT_EQ(nec, 1);
    EXPECT_EQ(dg[0], 0);
    EXPECT_EQ(dg[1], -5);
    dgmode(num("&CATA.TE.NOMMOLOC", "D_DEPL_R_DX     DDL"), modeloc, loncum, nec, dg);
    EXPECT_EQ(dg[0], 0);  // each node its own components
    EXPECT_EQ(digdel(matr), 60 * 61 / 2);
}

TEST(QuantityQueries, InconsistentDescriptionsAreFatal) {
    catalogue_load_output();
    const Int mdns = num("&CATA.GD.NOMGD", "MDNS_R"), vdep = num("&CATA.GD.NOMGD", "VDEP_R");
    const Int geom = num("&CATA.GD.NOMGD", "GEOM_R");
    with_description(mdns, 5, geom, [&] {
        EXPECT_EQ(fatal_key([&] { nbec(mdns); }), "CALCULEL6_25");
        EXPECT_EQ(fatal_key([&] { nbcmp(mdns); }), "CALCULEL6_20");
    });
    with_description(mdns, 5, 0, [&] { EXPECT_EQ(fatal_key([&] { nbec(mdns); }), "CALCULEL6_22"); });
    with_description(vdep, 4, 0, [&] { EXPECT_EQ(fatal_key([&] { nbcmp(vdep); }), "CALCULEL6_17"); });
    with_description(geom, 1, 7, [&] {
        EXPECT_EQ(fatal_key([&] { nbec(geom); }), "CALCULEL6_26");
        EXPECT_EQ(fatal_key([&] { nbcmp(geom); }), "CALCULEL6_21");
    });
    EXPECT_EQ(nbec(mdns), 1);
}

TEST(QuantityQueries, ScalarTypeOfAFieldChangesItsQuantity) {
    catalogue_load_output();
    const Int deplr = num("&CATA.GD.NOMGD", "DEPL_R"), deplc = num("&CATA.GD.NOMGD", "DEPL_C");
    const Int geom = num("&CATA.GD.NOMGD", "GEOM_R");
    const auto object = [](std::string_view field, std::string_view suffix) {
        return std::string(K19(field).view()) + std::string(suffix);
    };
    // A constant field by zone and a cell field: word 1 of their descriptor.
    for (const auto& [field, suffix] : {std::pair{"&&SDCHGD.CARTE", ".DESC"}, std::pair{"&&SDCHGD.CHAMEL", ".CELD"}}) {
        JvSpan<Int> d;
        wkvect(object(field, suffix), "V V I", 3, d);
        d(1) = deplr;
        sdchgd(field, "C");
        jeveuo(object(field, suffix), "L", d);
        EXPECT_EQ(d(1), deplc) << field;
        jedetr(object(field, suffix));
    }
    // A quantity without a variant of that type.
    JvSpan<Int> d;
    wkvect(object("&&SDCHGD.CARTE", ".DESC"), "V V I", 3, d);
    d(1) = geom;
    EXPECT_EQ(fatal_key([&] { sdchgd("&&SDCHGD.CARTE", "C"); }), "DVP_1");
    jedetr(object("&&SDCHGD.CARTE", ".DESC"));
}

TEST(StoreProbes, UndefinedValuesPresenceAndCopies) {
    Int a = 0;
    wkvect("&&PROBES.R", "V V R", 3, a);
    jeundf("&&PROBES.R");
    for (Int i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(zr(a + i)));
    jeundf("&&PROBES.R", {.zero = true});
    for (Int i = 0; i < 3; ++i) EXPECT_EQ(zr(a + i), 0.0);
    Int ai = 0;
    wkvect("&&PROBES.I", "V V I", 2, ai);
    jeundf("&&PROBES.I");
    EXPECT_EQ(zi(ai), ismaem());
    Int ak = 0;
    wkvect("&&PROBES.K", "V V K16", 1, ak);
    jeundf("&&PROBES.K");
    EXPECT_EQ(zk16(ak).view(), std::string(16, 'X'));
    EXPECT_ANY_THROW(jeundf("&CATA.TE.MODELOC"));

    Int iret = -1;
    jaexin("&&PROBES.R", iret);
    EXPECT_EQ(iret, 1);
    jaexin("&&PROBES.ABSENT", iret);
    EXPECT_EQ(iret, 0);
    jecreo("&&PROBES.EMPTY", "V V I");
    jaexin("&&PROBES.EMPTY", iret);
    EXPECT_EQ(iret, 0);

    Int av = 0;
    wkvect("&&PROBES.COPY", "V V I", 6, av);
    for (Int i = 0; i < 6; ++i) zi(av + i) = i + 1;
    jacopo(4, "I", av, av + 2);  // overlapping ranges, copied forward
    EXPECT_EQ(zi(av + 2), 1);
    EXPECT_EQ(zi(av + 3), 2);
    EXPECT_EQ(zi(av + 4), 1);
    EXPECT_EQ(zi(av + 5), 2);
    EXPECT_ANY_THROW(jacopo(-1, "I", av, av));
    EXPECT_ANY_THROW(jacopo(1, "S", av, av));
}
