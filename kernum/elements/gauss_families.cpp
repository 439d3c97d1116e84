// Integration points and weights of the Gauss families of reference elements.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "elements/gauss_tetra_tables.h"
#include "elements/reference_elements.h"
#include "supervis/utmess.h"

namespace {

struct Pt {
    double x = 0, y = 0, z = 0, w = 0;
};
using Rule = std::vector<Pt>;

struct Abscissa {
    double x, w;
};
using Line = std::vector<Abscissa>;

// Positive Gauss-Legendre abscissae (increasing) and their weights, k = 2..8;
// centre first for odd k.
struct Legendre {
    std::initializer_list<double> x;
    std::initializer_list<double> w;
};
const Legendre kLegendre[9] = {
    {{}, {}},
    {{}, {}},
    {{0.5773502691896257}, {1.0}},
    {{0.0, 0.7745966692414834}, {8.0 / 9.0, 5.0 / 9.0}},
    {{0.3399810435848563, 0.8611363115940526}, {0.6521451548625462, 0.34785484513745385}},
    {{0.0, 0.5384693101056831, 0.906179845938664},
     {0.5688888888888889, 0.47862867049936647, 0.23692688505618908}},
    {{0.2386191860831969, 0.6612093864662645, 0.932469514203152},
     {0.46791393457269104, 0.3607615730481386, 0.17132449237917036}},
    {{0.0, 0.4058451513773972, 0.7415311855993945, 0.9491079123427585},
     {0.4179591836734694, 0.3818300505051189, 0.27970539148927664, 0.1294849661688697}},
    {{0.1834346424956498, 0.525532409916329, 0.7966664774136267, 0.9602898564975363},
     {0.362683783378362, 0.31370664587788727, 0.22238103445337448, 0.10122853629037626}},
};

Abscissa legendre(Int k, Int i) {  // i-th stored positive abscissa, 0-based
    return {*(kLegendre[k].x.begin() + i), *(kLegendre[k].w.begin() + i)};
}

// Segment order S_k.
Line seg_order(Int k) {
    const double g = 1.0 / std::sqrt(3.0);
    const double h = std::sqrt(0.6);
    Line l;
    switch (k) {
        case 2: return {{g, 1.0}, {-g, 1.0}};
        case 3: return {{-h, 5.0 / 9.0}, {0.0, 8.0 / 9.0}, {h, 5.0 / 9.0}};
        case 6: {
            for (Int i : {1, 0, 2}) {
                const Abscissa a = legendre(6, i);
                l.push_back(a);
                l.push_back({-a.x, a.w});
            }
            return l;
        }
        default: {
            const Int n = static_cast<Int>(kLegendre[k].x.size());
            for (Int i = 0; i < n; ++i) {
                const Abscissa a = legendre(k, i);
                l.push_back(a);
                if (a.x != 0.0) l.push_back({-a.x, a.w});
            }
            return l;
        }
    }
}

// Product order L_k.
Line product_order(Int k) {
    const double g = 1.0 / std::sqrt(3.0);
    if (k == 2) return {{-g, 1.0}, {g, 1.0}};
    if (k == 4) {
        const Abscissa a1 = legendre(4, 0), a2 = legendre(4, 1);
        return {{-a1.x, a1.w}, {a1.x, a1.w}, {-a2.x, a2.w}, {a2.x, a2.w}};
    }
    return seg_order(k);
}

Line lobatto(Int n) {
    if (n == 5) {
        const double a = std::sqrt(3.0 / 7.0);
        return {{-1, 0.1}, {-a, 49.0 / 90.0}, {0, 32.0 / 45.0}, {a, 49.0 / 90.0}, {1, 0.1}};
    }
    const double s = std::sqrt(5.0 / 3.0);
    const double b1 = std::sqrt(5.0 / 11.0 - 2.0 / 11.0 * s);
    const double b2 = std::sqrt(5.0 / 11.0 + 2.0 / 11.0 * s);
    const double r = 7.0 * std::sqrt(15.0);
    const double w1 = (124.0 - r) / 350.0, w2 = (124.0 + r) / 350.0;
    return {{-1, 1.0 / 21.0}, {-b2, w1}, {-b1, w2}, {0, 256.0 / 525.0},
            {b1, w2},         {b2, w1},  {1, 1.0 / 21.0}};
}

Rule line_rule(const Line& l) {
    Rule r;
    for (const Abscissa& a : l) r.push_back({a.x, 0, 0, a.w});
    return r;
}

Rule product2(const Line& lx, const Line& ly) {
    Rule r;
    for (const Abscissa& a : lx)
        for (const Abscissa& b : ly) r.push_back({a.x, b.x, 0, a.w * b.w});
    return r;
}

Rule product3(const Line& l) {
    Rule r;
    for (const Abscissa& a : l)
        for (const Abscissa& b : l)
            for (const Abscissa& c : l) r.push_back({a.x, b.x, c.x, a.w * b.w * c.w});
    return r;
}

// ---- Fully symmetric rules of high degree on the triangle, the tetrahedron and the
// pyramid. Each table row is one orbit: its representative, then the weight shared
// by its points. On the simplices the representative is a set of barycentric
// coordinates and the orbit is every distinct permutation of it, the point taking
// the first two (triangle) or three (tetrahedron) of them. On the pyramid the
// representative is (x, y, z) with 0 <= x <= y and the orbit is every distinct
// (+-x, +-y, z), (+-y, +-x, z). These rules were computed offline by solving the
// moment equations of the orbit structure (catalogue/tools/quadrature_search.py).
constexpr std::array<double, 4> kTri25[] = {
    {0.33333333333333331, 0.33333333333333331, 0.33333333333333331, 0.041680478246924529},
    {0.49367731026708406, 0.49367731026708406, 0.012645379465831861, 0.0058519979018528913},
    {0.42821247171405347, 0.42821247171405347, 0.14357505657189309, 0.037882073555706337},
    {0.18423042931951539, 0.18423042931951539, 0.63153914136096923, 0.039304752941471552},
    {0.017937556654942476, 0.017937556654942476, 0.96412488669011509, 0.0029676192690331641},
    {0.13138607148901327, 0.034471306170813343, 0.83414262234017333, 0.014256233760426909},
    {0.037608521126315429, 0.32212372049833987, 0.64026775837534478, 0.019127131364387033},
};

constexpr std::array<double, 4> kTri28[] = {
    {0.33333333333333331, 0.33333333333333331, 0.33333333333333331, 0.04279736792910549},
    {0.49599086554467897, 0.49599086554467897, 0.0080182689106420135, 0.0082206468319545555},
    {0.21041687714811114, 0.21041687714811114, 0.57916624570377773, 0.035199957357887758},
    {0.10316547471571262, 0.10316547471571262, 0.79366905056857473, 0.019341448322014156},
    {0.028621715109894783, 0.028621715109894783, 0.94275656978021039, 0.0052654540258697188},
    {0.43841999937164311, 0.43841999937164311, 0.12316000125671377, 0.033580038765198765},
    {0.046088452405469826, 0.66344127032554356, 0.29047027726898661, 0.02015145261549629},
    {0.8424329718838216, 0.0077308216322994677, 0.14983620648387894, 0.0052452134115236523},
};

constexpr std::array<double, 4> kTri33[] = {
    {0.44011164865859309, 0.44011164865859309, 0.11977670268281378, 0.024959167464030471},
    {0.024646363436335594, 0.024646363436335594, 0.95070727312732883, 0.0039658212549868194},
    {0.1092578276593543, 0.1092578276593543, 0.78148434468129147, 0.014243026034438772},
    {0.27146250701492608, 0.27146250701492608, 0.45707498597014784, 0.031270606597951382},
    {0.48820375094554153, 0.48820375094554153, 0.023592498108916896, 0.012133419040726016},
    {0.62824975168355601, 0.11629601967792659, 0.25545422863851736, 0.021613681829707104},
    {0.68531016390639188, 0.023034156355267139, 0.29165567973834094, 0.01089179251930378},
    {0.021382490256170589, 0.85133779251024, 0.12727971723358936, 0.0075418387882557189},
};

constexpr std::array<double, 4> kTri37[] = {
    {0.33333333333333331, 0.33333333333333331, 0.33333333333333331, 0.026371755511399239},
    {0.22925794245696307, 0.22925794245696307, 0.54148411508607386, 0.023756618970917069},
    {0.41467229322626414, 0.41467229322626414, 0.17065541354747168, 0.0235775773109352},
    {0.49503345991452674, 0.49503345991452674, 0.0099330801709465299, 0.0056406081009536787},
    {0.024801281111326717, 0.024801281111326717, 0.95039743777734653, 0.0039847246690785324},
    {0.11452089701820575, 0.11452089701820575, 0.77095820596358844, 0.015597645834165612},
    {0.46880970508393521, 0.46880970508393521, 0.062380589832129629, 0.015642378367533474},
    {0.12630738295614749, 0.85142932350656808, 0.022263293537284446, 0.0077682610095384042},
    {0.018001214121273222, 0.69030950605508279, 0.29168927982364401, 0.0086607872769382775},
    {0.09454811173205023, 0.26900951077520247, 0.63644237749274724, 0.018409215834831662},
};

constexpr std::array<double, 4> kTri42[] = {
    {0.061799883090872601, 0.061799883090872601, 0.87640023381825483, 0.0072168498348883338},
    {0.27347752830883865, 0.27347752830883865, 0.45304494338232271, 0.025887052253645793},
    {0.019390961248701048, 0.019390961248701048, 0.96121807750259791, 0.0024617018012000409},
    {0.41764471934045394, 0.41764471934045394, 0.16471056131909215, 0.016394176772062674},
    {0.17720553241254344, 0.17720553241254344, 0.64558893517491311, 0.021081294368496508},
    {0.48896391036217862, 0.48896391036217862, 0.022072179275642721, 0.010941790684714445},
    {0.68698016780808779, 0.01464695005565441, 0.29837288213625773, 0.0072181540567669202},
    {0.77060855477499646, 0.05712475740364794, 0.17226668782135557, 0.012332876606281837},
    {0.0012683309328720251, 0.11897449769695685, 0.87975717137017118, 0.002505114419250336},
    {0.09291624935697182, 0.33686145979634502, 0.57022229084668319, 0.019285755393530342},
};

constexpr std::array<double, 5> kTet24[] = {
    {0.32233789014227548, 0.32233789014227548, 0.32233789014227548, 0.032986329573173469, 0.0092261969239424545},
    {0.040673958534611351, 0.040673958534611351, 0.040673958534611351, 0.87797812439616596, 0.0016795351758867739},
    {0.21460287125915203, 0.21460287125915203, 0.21460287125915203, 0.35619138622254393, 0.0066537917096945818},
    {0.063661001875017525, 0.063661001875017525, 0.26967233145831582, 0.60300566479164919, 0.0080357142857142849},
};

constexpr std::array<double, 5> kTet35[] = {
    {0.25, 0.25, 0.25, 0.25, 0.015914214910688475},
    {0.31570114977820279, 0.31570114977820279, 0.31570114977820279, 0.052896550665391603, 0.0070549302016611713},
    {0.44951017740160365, 0.44951017740160365, 0.050489822598396371, 0.050489822598396371, 0.0053161546388095964},
    {0.021265472541483248, 0.021265472541483248, 0.81083024109854851, 0.14663881381848495, 0.0013517951383172236},
    {0.18883383102600104, 0.18883383102600104, 0.57517163758700007, 0.047160700360997884, 0.0062011884547224366},
};

constexpr std::array<double, 5> kTet46[] = {
    {0.081700100399829154, 0.081700100399829154, 0.081700100399829154, 0.75489969880051255, 0.0034019944478359994},
    {0.18426486467765846, 0.18426486467765846, 0.18426486467765846, 0.44720540596702468, 0.0098672083548417434},
    {0.31538107232572299, 0.31538107232572299, 0.31538107232572299, 0.053856783022831055, 0.0055774709608181899},
    {0.020111608609161426, 0.020111608609161426, 0.020111608609161426, 0.93966517417251572, 0.00032536698795131456},
    {0.44056471073518871, 0.44056471073518871, 0.059435289264811286, 0.059435289264811286, 0.0055519854590275371},
    {0.023820826679187699, 0.023820826679187699, 0.22328185577865975, 0.72907649086296489, 0.001273866657449106},
    {0.20740229678474198, 0.20740229678474198, 0.020314461952217797, 0.56488094447829817, 0.0034483492514435984},
};

constexpr std::array<double, 5> kTet59[] = {
    {0.25, 0.25, 0.25, 0.25, 0.0094134941886804668},
    {0.1649670487357488, 0.1649670487357488, 0.1649670487357488, 0.50509885379275365, 0.0037711124779674331},
    {0.011905114626356248, 0.011905114626356248, 0.011905114626356248, 0.96428465612093128, 2.7079051204850858e-05},
    {0.045699023590108086, 0.045699023590108086, 0.045699023590108086, 0.86290292922967571, 0.0013425003955387237},
    {0.32237671215961716, 0.32237671215961716, 0.32237671215961716, 0.032869863521148568, 0.0049374484948729218},
    {0.11177313784558289, 0.11177313784558289, 0.3882268621544171, 0.3882268621544171, 0.0062778226787453904},
    {0.033225970245709752, 0.033225970245709752, 0.21492473669754483, 0.71862332281103569, 0.0016651072226724366},
    {0.45869694550249529, 0.45869694550249529, 0.080123596028335298, 0.0024825129666740972, 0.001400902834798099},
    {0.1822806434784997, 0.1822806434784997, 0.035682088191666295, 0.5997566248513343, 0.0035401295031276428},
};

constexpr std::array<double, 4> kPyr24[] = {
    {0, 0, 0.41863646830470685, 0.068595389399685},
    {0, 0, 0.80769895018589888, 0.016977650211505612},
    {0, 0, 0.13911811644648439, 0.078741243070071729},
    {0, 0, 0.0053832635703255916, 0.011342560018810484},
    {0, 0.95086133306432274, 0.047138660135894149, 0.0028966419332788454},
    {0, 0.56446582610165952, 0.029378531629541488, 0.024771426254839152},
    {0, 0.49936933853979115, 0.26411631238844596, 0.049108375779012711},
    {0.21638794650279286, 0.21638794650279286, 0.56522410699442249, 0.021360472942810543},
    {0.41735100647836149, 0.41735100647836149, 0.097394111125014449, 0.024615539081707206},
};

constexpr std::array<double, 4> kPyr31[] = {
    {0, 0, 0.83866391782783489, 0.010474511137670619},
    {0, 0, 3.5546562802984285e-05, 0.016666019555802578},
    {0, 0, 0.3936090803641254, 0.067015934160557497},
    {0, 0.61429220891111891, 3.9103429164713927e-05, 0.0088766930971456159},
    {0, 0.80276326336675818, 0.080135029616246925, 0.0098530016322998758},
    {0, 0.25415918070745747, 0.60550380680714533, 0.019679390667006618},
    {0, 0.3541131484966446, 0.1292989838182986, 0.043968661503332729},
    {0, 0.52485397873042194, 0.29050889792582951, 0.023814672358038878},
    {0.30860669992418382, 0.30860669992418382, 0.33333333333333331, 0.019140625000000001},
    {0.43204937989385733, 0.43204937989385733, 0.066666666666666666, 0.017794506195335277},
};

constexpr std::array<double, 4> kPyr47[] = {
    {0, 0, 0.051201372403391301, 0.032610578888155918},
    {0, 0, 0.51608182492035104, 0.039555800323916972},
    {0, 0, 0.85466570769926564, 0.0074822802256336836},
    {0, 0.27096923222640235, 0.24167445562272322, 0.028480709678950479},
    {0, 0.23366361827995707, 0.65892203163336738, 0.011478701499395191},
    {0, 0.48269183244234992, 0.042277341406491892, 0.020424963325446372},
    {0, 0.88258398383392389, 4.0099999189168129e-05, 0.001902541897201199},
    {0, 0.62478225595022241, 0.27479008152673406, 0.0076952891210064888},
    {0, 0.39336273730118604, 0.38754944352309695, 0.018477918796242932},
    {0.33881609678743635, 0.33881609678743635, 0.14892415463656469, 0.025007838197407012},
    {0.44027187861889006, 0.44027187861889006, 4.0100002526739308e-05, 0.0052612530529303004},
    {0.28726561966271386, 0.28726561966271386, 0.4174031969452488, 0.010752413798698887},
    {0.15017444859608303, 0.70422180011315894, 0.10122992130390895, 0.0086364362199805814},
};

template <std::size_t M, std::size_t N>
Rule simplex_orbits(const std::array<double, M> (&orbits)[N]) {
    Rule r;
    for (const auto& o : orbits) {
        std::array<double, M - 1> b;
        std::copy_n(o.begin(), M - 1, b.begin());
        std::sort(b.begin(), b.end());
        do {
            r.push_back({b[0], b[1], M == 5 ? b[2] : 0.0, o[M - 1]});
        } while (std::next_permutation(b.begin(), b.end()));
    }
    return r;
}

template <std::size_t N>
Rule point_list(const std::array<double, 4> (&pts)[N]) {
    Rule r;
    for (const auto& p : pts) r.push_back({p[0], p[1], p[2], p[3]});
    return r;
}

template <std::size_t N>
Rule pyramid_orbits(const std::array<double, 4> (&orbits)[N]) {
    Rule r;
    for (const auto& o : orbits) {
        const std::size_t first = r.size();
        for (const double sx : {1.0, -1.0})
            for (const double sy : {1.0, -1.0})
                for (const bool swap : {false, true}) {
                    const double x = sx * (swap ? o[1] : o[0]), y = sy * (swap ? o[0] : o[1]);
                    const bool seen = std::any_of(r.begin() + first, r.end(), [&](const Pt& p) {
                        return p.x == x && p.y == y;
                    });
                    if (!seen) r.push_back({x, y, o[2], o[3]});
                }
    }
    return r;
}

// ---- Triangles: reference triangle (0,0), (1,0), (0,1).

// Three-point orbits in the three orders the families use.
void orbit_aa(Rule& r, double a, double w, double oma) {  // (a,a), (1-2a,a), (a,1-2a)
    r.push_back({a, a, 0, w});
    r.push_back({oma, a, 0, w});
    r.push_back({a, oma, 0, w});
}
void orbit_ab(Rule& r, double a, double w, double oma) {  // (a,1-2a), (a,a), (1-2a,a)
    r.push_back({a, oma, 0, w});
    r.push_back({a, a, 0, w});
    r.push_back({oma, a, 0, w});
}
void orbit_ba(Rule& r, double a, double w, double oma) {  // (1-2a,a), (a,1-2a), (a,a)
    r.push_back({oma, a, 0, w});
    r.push_back({a, oma, 0, w});
    r.push_back({a, a, 0, w});
}
void pairs(Rule& r, std::initializer_list<std::array<double, 2>> pts, double w) {
    for (const auto& p : pts) r.push_back({p[0], p[1], 0, w});
}

Rule triangle(std::string_view fam) {
    Rule r;
    const double t = 1.0 / 3.0;
    if (fam == "FPG3") {
        pairs(r, {{1.0 / 6, 1.0 / 6}, {2.0 / 3, 1.0 / 6}, {1.0 / 6, 2.0 / 3}}, 1.0 / 6);
    } else if (fam == "COT3") {
        pairs(r, {{0.5, 0.5}, {0, 0.5}, {0.5, 0}}, 1.0 / 6);
    } else if (fam == "SIMP") {
        pairs(r, {{0, 0}, {1, 0}, {0, 1}}, 1.0 / 30);
        pairs(r, {{0.5, 0}, {0.5, 0.5}, {0, 0.5}}, 2.0 / 15);
    } else if (fam == "FPG4") {
        pairs(r, {{0.2, 0.2}, {0.6, 0.2}, {0.2, 0.6}}, 25.0 / 96);
        pairs(r, {{t, t}}, -27.0 / 96);
    } else if (fam == "FPG6") {
        const double b = 0.09157621350977102;
        orbit_aa(r, b, 0.054975871827661, 1 - 2 * b);
        orbit_ab(r, 0.445948490915965, 0.111690794839005, 0.10810301816807);
    } else if (fam == "FPG7") {
        const double s = std::sqrt(15.0);
        pairs(r, {{t, t}}, 9.0 / 80);
        const double B = (6 + s) / 21, A = (6 - s) / 21;
        orbit_aa(r, B, (155 + s) / 2400, 1 - 2 * B);
        orbit_aa(r, A, (155 - s) / 2400, 1 - 2 * A);
    } else if (fam == "FPG12") {
        orbit_aa(r, 0.063089014491502, 0.025422453185103, 0.873821971016996);
        orbit_aa(r, 0.24928674517091, 0.058393137863189, 0.50142650965818);
        const double R = 0.310352451033785, S = 0.053145049844816, T = 0.636502499121399;
        pairs(r, {{R, S}, {S, R}, {T, R}, {T, S}, {R, T}, {S, T}}, 0.041425537809187);
    } else if (fam == "FPG13") {
        orbit_aa(r, 0.0651301029022, 0.0266736178044, 0.8697397941956);
        const double R = 0.3128654960049, S = 0.0486903154253, T = 0.6384441885698;
        pairs(r, {{R, S}, {T, R}, {S, T}, {T, S}, {R, T}, {S, R}}, 0.03855688044515);
        orbit_aa(r, 0.260345966079, 0.0878076287166, 0.4793080678419);
        pairs(r, {{0.3333333333333, 0.3333333333333}}, -0.07478502223385);
    } else if (fam == "FPG16") {
        pairs(r, {{t, t}}, 0.0721578038388935);
        orbit_ba(r, 0.459292588292723, 0.0475458171336425, 0.081414823414554);
        orbit_ba(r, 0.17056930775176, 0.051608685267359, 0.65886138449648);
        orbit_ba(r, 0.050547228317031, 0.016229248811599, 0.898905543365938);
        const double R = 0.008394777409958, S = 0.728492392955404, T = 0.263112829634638;
        pairs(r, {{R, S}, {S, R}, {T, R}, {R, T}, {T, S}, {S, T}}, 0.0136151570872175);
    } else if (fam == "FPG19") {
        orbit_ab(r, 0.04472951339445271, 0.012788837829349016, 0.9105409732110946);
        orbit_ab(r, 0.18820353561903272, 0.039823869463605124, 0.6235929287619345);
        orbit_ab(r, 0.4896825191987376, 0.015667350113569536, 0.020634961602524746);
        orbit_ab(r, 0.43708959149293664, 0.03891377050238714, 0.12582081701412673);
        const double R = 0.036838412054736286, S = 0.2219629891607657, T = 0.741198598784498;
        pairs(r, {{R, S}, {T, S}, {T, R}, {R, T}, {S, T}, {S, R}}, 0.021641769688644688);
        pairs(r, {{t, t}}, 0.04856789814139942);
    } else if (fam == "FPG25") {
        r = simplex_orbits(kTri25);
    } else if (fam == "FPG28") {
        r = simplex_orbits(kTri28);
    } else if (fam == "FPG33") {
        r = simplex_orbits(kTri33);
    } else if (fam == "FPG37") {
        r = simplex_orbits(kTri37);
    } else if (fam == "FPG42") {
        r = simplex_orbits(kTri42);
    }
    return r;
}

// ---- Tetrahedra.
Rule tetrahedron(std::string_view fam) {
    Rule r;
    auto four = [&r](double a, double b, double w) {
        r.push_back({a, a, a, w});
        r.push_back({a, a, b, w});
        r.push_back({a, b, a, w});
        r.push_back({b, a, a, w});
    };
    if (fam == "FPG4") {
        const double s = std::sqrt(5.0);
        four((5 - s) / 20, (5 + 3 * s) / 20, 1.0 / 24);
    } else if (fam == "FPG5") {
        r.push_back({0.25, 0.25, 0.25, -2.0 / 15});
        four(1.0 / 6, 0.5, 3.0 / 40);
    } else if (fam == "FPG11") {
        static const double p[11][4] = {
            {0.097204644587583, 0.106604172561993, 0.68439041545304, 0.017744672359248332},
            {0.029569495206479, 0.329232959742646, 0.317903560213394, 0.018372372071416166},
            {0.432710239047768, 0.103844116410993, 0.353823239209297, 0.025829352669374334},
            {0.240276664928072, 0.304448402434496, 0.126801725915392, 0.032235135341605665},
            {0.12941137378891, 0.538007203916185, 0.330190414837464, 0.012693785874259665},
            {0.121541991333927, 0.008991260093335, 0.30649398842969, 0.0132377800113375},
            {0.450765876091276, 0.432953490481355, 0.059456616299433, 0.011578327656272501},
            {0.419266313879513, 0.053341239535745, 0.047781435559086, 0.009988864191093167},
            {0.067223294893383, 0.741228882093622, 0.035183929773598, 0.009232299811929334},
            {0.752508507009654, 0.081404918402859, 0.068099370938206, 0.009212228192656},
            {0.04049050672759, 0.17469405869723, 0.013560701879802, 0.006541848487473166},
        };
        for (const auto& q : p) r.push_back({q[0], q[1], q[2], q[3]});
    } else if (fam == "FPG15") {
        const double s = std::sqrt(15.0);
        r.push_back({0.25, 0.25, 0.25, 8.0 / 405});
        double a = (7 + s) / 34;
        four(a, 1 - 3 * a, (2665 - 14 * s) / 226800);
        a = (7 - s) / 34;
        four(a, 1 - 3 * a, (2665 + 14 * s) / 226800);
        const double c = (10 - 2 * s) / 40, d = (10 + 2 * s) / 40, w = 5.0 / 567;
        for (const auto& q : {std::array<double, 3>{c, c, d}, {c, d, c}, {d, c, c}, {c, d, d},
                              {d, c, d}, {d, d, c}})
            r.push_back({q[0], q[1], q[2], w});
    } else if (fam == "FPG24") {
        r = simplex_orbits(kTet24);
    } else if (fam == "FPG35") {
        r = simplex_orbits(kTet35);
    } else if (fam == "FPG46") {
        r = simplex_orbits(kTet46);
    } else if (fam == "FPG59") {
        r = simplex_orbits(kTet59);
    } else if (fam == "FPG74") {
        r = point_list(kTet74);
    } else if (fam == "FPG94") {
        r = point_list(kTet94);
    } else if (fam == "FPG117") {
        r = point_list(kTet117);
    } else if (fam == "FPG144") {
        r = point_list(kTet144);
    }
    return r;
}

// ---- Pyramids: base |x| + |y| <= 1 at z = 0, apex (0, 0, 1).
Rule pyramid(std::string_view fam) {
    Rule r;
    auto axes = [&r](double p, double z, double w) {  // (-p,0), (0,-p), (0,p), (p,0)
        r.push_back({-p, 0, z, w});
        r.push_back({0, -p, z, w});
        r.push_back({0, p, z, w});
        r.push_back({p, 0, z, w});
    };
    auto diagonals = [&r](double q, double z, double w) {  // (-q,-q), (-q,q), (q,q), (q,-q)
        r.push_back({-q, -q, z, w});
        r.push_back({-q, q, z, w});
        r.push_back({q, q, z, w});
        r.push_back({q, -q, z, w});
    };
    if (fam == "FPG1B") {
        r.push_back({0, 0, 0.25, 2.0 / 3});
    } else if (fam == "FPG5") {
        const double s = std::sqrt(3.0 / 20);
        const double h1 = (1 - s) / 4;
        for (const auto& q : {std::array<double, 2>{0.5, 0}, {0, 0.5}, {-0.5, 0}, {0, -0.5}})
            r.push_back({q[0], q[1], h1, 2.0 / 15});
        r.push_back({0, 0, 0.25 + s, 2.0 / 15});
    } else if (fam == "FPG6") {
        r.push_back({0, 0, 0.5714285703860683, 0.1681372559485071});
        r.push_back({0, 0, 5.67585e-09, 0.07500000404404333});
        axes(0.5610836110587396, 0.1666666666666667, 0.1058823516685291);
    } else if (fam == "FPG10") {
        r.push_back({0, 0, 0.6772327888861374, 0.07582792211376127});
        r.push_back({0, 0, 0.1251369531087465, 0.1379222683930349});
        diagonals(0.3252907781991163, 0.3223841495782137, 0.07088305859288367);
        axes(0.65796699712169, 0.0392482838988154, 0.04234606044708394);
    } else if (fam == "FPG15") {
        r.push_back({0, 0, 0.7298578807825067, 0.04562357993942674});
        r.push_back({0, 0, 0.300401020813769, 0.112931409661816});
        r.push_back({0, 0, 6.4917722e-09, 0.03913635721904967});
        diagonals(0.3532630157731623, 0.125, 0.05096086209874681);
        axes(0.7051171227788277, 0.061111907062023, 0.02644726771976367);
        axes(0.432882864103541, 0.4236013371197248, 0.03983570014308314);    } else if (fam == "FPG24") {
        r = pyramid_orbits(kPyr24);
    } else if (fam == "FPG31") {
        r = pyramid_orbits(kPyr31);
    } else if (fam == "FPG47") {
        r = pyramid_orbits(kPyr47);
    }
    return r;
}

// ---- Prisms PE6 ... P21: axis x, triangle in (y, z).
Rule prism_product(const Line& axis, const Rule& tri) {
    Rule r;
    for (const Abscissa& a : axis)
        for (const Pt& p : tri) r.push_back({a.x, p.x, p.y, a.w * p.w});
    return r;
}

Rule prism(std::string_view fam) {
    if (fam == "FPG6") return prism_product(product_order(2), triangle("COT3"));
    if (fam == "FPG6B") return prism_product(product_order(2), triangle("FPG3"));
    if (fam == "FPG8") {
        Rule tri;
        const double t = 1.0 / 3.0;
        pairs(tri, {{t, t}}, -27.0 / 96);
        pairs(tri, {{0.6, 0.2}, {0.2, 0.6}, {0.2, 0.2}}, 25.0 / 96);
        return prism_product(product_order(2), tri);
    }
    if (fam == "FPG21") return prism_product(product_order(3), triangle("FPG7"));
    if (fam == "FPG52") return prism_product(seg_order(4), triangle("FPG13"));
    if (fam == "FPG95") return prism_product(seg_order(5), triangle("FPG19"));
    if (fam == "FPG168") return prism_product(seg_order(6), triangle("FPG28"));
    Rule r;
    if (fam == "FPG29") {
        auto three = [&r](double x, double a, double oma, double w) {
            r.push_back({x, oma, a, w});
            r.push_back({x, a, oma, w});
            r.push_back({x, a, a, w});
        };
        auto six = [&r](double x, double R, double S, double T, double w) {
            for (const auto& q : {std::array<double, 2>{R, S}, {R, T}, {S, T}, {T, S}, {T, R}, {S, R}})
                r.push_back({x, q[0], q[1], w});
        };
        three(0, 0.052243588759434, 0.895512822481133, 0.027191062410231);
        six(0, 0.198304865473555, 0.270635256143164, 0.53105987838328, 0.04063604164122);
        for (double sgn : {1.0, -1.0}) {
            r.push_back({sgn * 0.936241512371697, 0.333333333333333, 0.333333333333333,
                         0.050275140937507});
            three(sgn * 0.948681147283254, 0.079150051350384, 0.841699897299232, 0.011774414962347);
            six(sgn * 0.600638052820557, 0.054831294873304, 0.308513201856883, 0.636655503269814,
                0.041951149272741);
        }
    }
    return r;
}

}  // namespace

void elraga(std::string_view elrefz, std::string_view fapz, Int& ndim, Int& nbpg, double* coopg,
            double* poipg) {
    const K8 elrefe(elrefz);
    const K8 fapg(fapz);
    Int nbfpg = 0, nno = 0, nnos = 0;
    K8 fapgs[kMaxFamilies];
    Int nbpgs[kMaxFamilies];
    double coor[3 * 27];
    double vol = 0.0;
    elraca(elrefe, {.nbfpg = &nbfpg, .fapg = fapgs, .nbpg = nbpgs, .ndim = &ndim, .nno = &nno,
                    .nnos = &nnos, .nodeCoor = coor, .refeVolu = &vol});
    ASSERT((ndim >= 0) && (ndim <= 3));

    Int ifam = 0;
    for (Int i = 0; i < nbfpg && ifam == 0; ++i)
        if (fapgs[i] == fapg) ifam = i + 1;
    ASSERT(ifam > 0);
    nbpg = nbpgs[ifam - 1];

    const std::string_view fam = fapg.trimmed();
    const std::string_view el = elrefe.trimmed();
    auto node = [&](Int ino) {  // 0-based node
        Pt p;
        if (ndim >= 1) p.x = coor[ndim * ino];
        if (ndim >= 2) p.y = coor[ndim * ino + 1];
        if (ndim >= 3) p.z = coor[ndim * ino + 2];
        return p;
    };

    Rule r;
    if (fam == "NOEU" || fam == "NOEU_S") {
        const Int n = fam == "NOEU" ? nno : nnos;
        ASSERT(nbpg == n);
        for (Int ino = 0; ino < n; ++ino) {
            Pt p = node(ino);
            p.w = vol / static_cast<double>(n);
            r.push_back(p);
        }
    } else if (fam == "FPG1") {
        ASSERT(nbpg == 1);
        Pt c;
        for (Int ino = 0; ino < nno; ++ino) {
            const Pt p = node(ino);
            c.x += p.x;
            c.y += p.y;
            c.z += p.z;
        }
        const double dn = static_cast<double>(nno);
        r.push_back({c.x / dn, c.y / dn, c.z / dn, vol});
    } else {
        // A family named ...NOS: the base family, then the vertices.
        const bool nos = fam.ends_with("NOS");
        const std::string_view base = nos ? fam.substr(0, fam.size() - 3) : fam;
        const bool hexa = el == "HE8" || el == "H20" || el == "H27";
        const bool prism6 = el == "PE6" || el == "P15" || el == "P18" || el == "P21";
        const bool tetra = el == "TE4" || el == "T10" || el == "T15";
        const bool pyram = el == "PY5" || el == "P13" || el == "P19";
        const bool tria = el == "TR3" || el == "TR6" || el == "TR7";
        const bool quad = el == "QU4" || el == "QU8" || el == "QU9";
        const bool seg = el == "SE2" || el == "SE3" || el == "SE4";
        auto kpoints = [](std::string_view f, std::string_view prefix) -> Int {
            // number after the prefix, 0 when the name is not prefix + digits
            if (!f.starts_with(prefix) || f.size() == prefix.size()) return 0;
            Int v = 0;
            for (char ch : f.substr(prefix.size())) {
                if (ch < '0' || ch > '9') return 0;
                v = 10 * v + (ch - '0');
            }
            return v;
        };
        const Int kb = kpoints(base, "FPG");
        if (hexa) {
            for (Int k = 2; k <= 8; ++k)
                if (kb == k * k * k) r = product3(product_order(k));
        } else if (el == "HE9") {
            if (base == "FPG8") r = product3(product_order(2));
            if (base == "LOB5" || base == "LOB7") {
                for (const Abscissa& a : lobatto(base == "LOB5" ? 5 : 7))
                    r.push_back({0, 0, a.x, 4.0 * a.w});
            }
        } else if (prism6) {
            r = prism(base);
        } else if (el == "PE7") {
            if (base == "LOB5" || base == "LOB7")
                for (const Abscissa& a : lobatto(base == "LOB5" ? 5 : 7))
                    r.push_back({1.0 / 3.0, 1.0 / 3.0, a.x, 0.5 * a.w});
        } else if (tetra) {
            r = tetrahedron(base);
        } else if (pyram) {
            r = pyramid(base);
        } else if (tria) {
            r = triangle(base);
        } else if (quad) {
            const double g = 1.0 / std::sqrt(3.0), h = std::sqrt(0.6);
            if (base == "FPG4") {
                pairs(r, {{-g, -g}, {g, -g}, {g, g}, {-g, g}}, 1.0);
            } else if (base == "FPG9") {
                pairs(r, {{-h, -h}, {h, -h}, {h, h}, {-h, h}}, 25.0 / 81);
                pairs(r, {{0, -h}, {h, 0}, {0, h}, {-h, 0}}, 40.0 / 81);
                pairs(r, {{0, 0}}, 64.0 / 81);
            } else if (base == "FPG9COQ") {
                const double a = 25.0 / 81, b = 40.0 / 81;
                r = {{-h, -h, 0, a}, {0, -h, 0, b}, {h, -h, 0, a}, {h, 0, 0, b}, {h, h, 0, a},
                     {0, h, 0, b},   {-h, h, 0, a}, {-h, 0, 0, b}, {0, 0, 0, 64.0 / 81}};
            } else if (base == "FIS2") {
                pairs(r, {{-g, 0}, {g, 0}}, 2.0);
            } else {
                for (Int k = 4; k <= 8; ++k)
                    if (kb == k * k) r = product2(product_order(k), product_order(k));
            }
        } else if (seg) {
            if (kb >= 2 && kb <= 8) {
                r = line_rule(seg_order(kb));
            } else if (base == "SIMP") {
                r = line_rule({{-1, 1.0 / 3}, {0, 4.0 / 3}, {1, 1.0 / 3}});
            } else if (base == "SIMP1") {
                r = line_rule({{-1, 1.0 / 6}, {-0.5, 2.0 / 3}, {0, 1.0 / 3}, {0.5, 2.0 / 3},
                               {1, 1.0 / 6}});
            } else if (base == "COTES") {
                r = line_rule({{-1, 0.25}, {-1.0 / 3, 0.75}, {1.0 / 3, 0.75}, {1, 0.25}});
            } else if (base == "COTES1") {
                r = line_rule({{-1, 7.0 / 45}, {-0.5, 32.0 / 45}, {0, 4.0 / 15},
                               {0.5, 32.0 / 45}, {1, 7.0 / 45}});
            } else if (base == "COTES2") {
                const double w[10] = {1.0 / 12, 0.25, 0.25, 1.0 / 6, 0.25,
                                      0.25,     1.0 / 6, 0.25, 0.25, 1.0 / 12};
                for (Int m = 0; m < 10; ++m) r.push_back({-1.0 + 2.0 * m / 9.0, 0, 0, w[m]});
            }
        }
        // Families whose points this kernel does not hold (the tetrahedron rules
        // of 74 points and more, the pyramid rules of 62 points and more) stop
        // here, like a family the shape does not know.
        ASSERT_T(!r.empty(), "famille de points de Gauss inconnue");
        if (nos) {
            for (Int ino = 0; ino < nnos; ++ino) {
                Pt p = node(ino);
                p.w = vol / static_cast<double>(nnos);
                r.push_back(p);
            }
        }
    }
    ASSERT(static_cast<Int>(r.size()) == nbpg);
    for (Int ipg = 0; ipg < nbpg; ++ipg) {
        const Pt& p = r[ipg];
        const double c[3] = {p.x, p.y, p.z};
        for (Int d = 0; d < ndim; ++d) coopg[ndim * ipg + d] = c[d];
        poipg[ipg] = p.w;
    }
}
