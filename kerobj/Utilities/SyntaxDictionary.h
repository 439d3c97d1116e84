// Keyword dictionaries that the object layer builds itself and hands to a
// command object as a Python dictionary.
#pragma once
#include <complex>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <pybind11/complex.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

struct _object;  // PyObject

class SyntaxMapContainer;

using ListSyntaxMapContainer = std::vector<SyntaxMapContainer>;
using VectorLong = std::vector<long>;
using VectorString = std::vector<std::string>;
using VectorReal = std::vector<double>;
using VectorComplex = std::vector<std::complex<double>>;

// One keyword value; the index order fixes the Python conversions.
using SyntaxValue = std::variant<long, double, std::complex<double>, std::string, VectorLong, VectorString,
                                 VectorReal, VectorComplex, ListSyntaxMapContainer>;

using SyntaxMap = std::map<std::string, SyntaxValue>;

class SyntaxMapContainer {
  public:
    // Keyword name -> value, iterated in ascending order of the names. The
    // values of a factor keyword are its occurrences.
    SyntaxMap container;

    SyntaxMapContainer() = default;
    explicit SyntaxMapContainer(const SyntaxMap& map) : container(map) {}

    // Adds every keyword to the dictionary (a new one when null), replacing
    // entries of the same names; returns it (a new reference when made here).
    _object* convertToPythonDictionnary(_object* dictionary = nullptr) const;

    // The same conversion into a new dictionary of the binding library.
    pybind11::dict convertToPyDict() const {
        pybind11::dict out;
        for (const auto& [key, value] : container) out[pybind11::str(key)] = toPython(value);
        return out;
    }

  private:
    static pybind11::object toPython(const SyntaxValue& value) {
        switch (value.index()) {
            case 8: {
                pybind11::list occurrences;
                for (const auto& occ : std::get<8>(value)) occurrences.append(occ.convertToPyDict());
                return occurrences;
            }
            default:
                return std::visit([](const auto& v) { return pybind11::object(pybind11::cast(v)); }, value);
        }
    }
};

inline _object* SyntaxMapContainer::convertToPythonDictionnary(_object* dictionary) const {
    pybind11::dict dict = dictionary == nullptr ? pybind11::dict()
                                                : pybind11::reinterpret_borrow<pybind11::dict>(dictionary);
    for (const auto& [key, value] : container) dict[pybind11::str(key)] = toPython(value);
    return dictionary == nullptr ? dict.release().ptr() : dictionary;
}
