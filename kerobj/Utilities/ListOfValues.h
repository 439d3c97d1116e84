// Lists of reals (LISTR8) and of integers (LISTIS) built by the kernel's list
// operators: bounds of the intervals (.BINT), steps (.LPAS), numbers of steps
// (.NBPA) and the values (.VALE). The classes read and write the values; the
// other three views make their objects belong to the list.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "DataStructure/DataStructure.h"
#include "Supervis/ResultNaming.h"

template <typename T>
class ListOfValues : public DataStructure {
  private:
    JeveuxVector<T> _bint;
    JeveuxVector<T> _lpas;
    JeveuxVector<long> _nbpa;
    JeveuxVector<T> _vale;

    static const char* typeName() { return std::is_same_v<T, double> ? "LISTR8" : "LISTIS"; }
    static const char* className() { return std::is_same_v<T, double> ? "ListOfFloats" : "ListOfIntegers"; }

  public:
    ListOfValues() : ListOfValues(ResultNaming::getNewResultName()) {}
    explicit ListOfValues(const std::string& name)
        : DataStructure(name, 19, typeName()), _bint(getName() + ".BINT"), _lpas(getName() + ".LPAS"),
          _nbpa(getName() + ".NBPA"), _vale(getName() + ".VALE") {}
    ~ListOfValues() {
        _vale.reset();
        _nbpa.reset();
        _lpas.reset();
        _bint.reset();
    }

    std::vector<T> getValues() const {
        if (!_vale->exists()) throw std::runtime_error(std::string("No list of values in ") + className());
        Int n = 0;
        jelira(_vale->getName(), "LONUTI", n);
        return _vale->slice(0, n);
    }

    void setVectorValues(const std::vector<T>& values) { *_vale = values; }

    long size() const {
        if (!_vale->exists()) return 0;
        return _vale->size();
    }
};

// The concrete classes (the kind of the ._TCO differs).
class ListOfFloats : public ListOfValues<double> {
  public:
    using ListOfValues<double>::ListOfValues;
};
class ListOfIntegers : public ListOfValues<long> {
  public:
    using ListOfValues<long>::ListOfValues;
};

using ListOfFloatsPtr = std::shared_ptr<ListOfFloats>;
using ListOfIntegersPtr = std::shared_ptr<ListOfIntegers>;
