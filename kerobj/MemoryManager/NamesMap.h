// View on a repertory of names (genre N): names numbered from 1 in the order
// they were added, answered in both directions by the store.
#pragma once
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "MemoryManager/JeveuxObject.h"
#include "Utilities/Tools.h"
#include "jeveux/jeveux.h"

template <typename T>
class NamesMapClass : public JeveuxObjectClass {
  public:
    explicit NamesMapClass(const std::string& name) : JeveuxObjectClass(name, Permanent) {}

    // Creates the repertory with room for capacity names.
    void allocate(long capacity) {
        if (capacity <= 0 || _name.empty()) throw std::bad_alloc();
        const std::string type = std::string(JeveuxMemoryTypesNames[static_cast<int>(_mem)]) + " N " +
                                 JeveuxTypesNames[static_cast<int>(AllowedJeveuxType<T>::type)];
        jecreo(_name, type);
        jeecra_wrap(_name, "NOMMAX  ", capacity);
    }

    long capacity() const {
        if (!exists()) return 0;
        Int n = 0;
        jelira(_name, "NOMMAX  ", n);
        return n;
    }

    long size() const {
        if (!exists()) return 0;
        Int n = 0;
        jelira(_name, "NOMUTI  ", n);
        return n;
    }

    // Appends the name; it takes the next number of the repertory, which the
    // callers give (numbers from 1 in order) for the bound check.
    bool add(long number, const T& name) {
        const long cap = capacity();
        if (number > cap)
            throw std::out_of_range("Out of range of NamesMap '" + _name + "', index = " + std::to_string(number) +
                                    " ( capacity = " + std::to_string(cap) + " )");
        jecroc(jexnom(_name, name.view()).view());
        return true;
    }

    std::string nameOf(long number) const {
        char name[32];
        jenuno(jexnum(_name, number).view(), TextOut(name, 32));
        return strip(std::string(name, 32), " \t");
    }

    long numberOf(const std::string& name) const {
        Int number = 0;
        jenonu(jexnom(_name, name).view(), number);
        return number;
    }
};

template <typename T>
class NamesMap {
  private:
    std::shared_ptr<NamesMapClass<T>> _ptr;

  public:
    NamesMap() = default;
    explicit NamesMap(const std::string& name) : _ptr(std::make_shared<NamesMapClass<T>>(name)) {}
    NamesMapClass<T>* operator->() const { return _ptr.get(); }
    NamesMapClass<T>& operator*() const { return *_ptr; }
    bool isEmpty() const { return !_ptr; }
    explicit operator bool() const { return static_cast<bool>(_ptr); }
    long use_count() const { return _ptr.use_count(); }
};

using NamesMapChar8 = NamesMap<JeveuxString<8>>;
using NamesMapChar16 = NamesMap<JeveuxString<16>>;
using NamesMapChar24 = NamesMap<JeveuxString<24>>;
