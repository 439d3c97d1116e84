// View on one member of a store collection: its number, its length and the
// cached address of its values, taken again only when the store moved or
// unloaded the member. Made only by the collection view.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "MemoryManager/JeveuxObject.h"
#include "Supervis/ObjectLayerStops.h"
#include "Utilities/Tools.h"
#include "jeveux/jeveux.h"

template <typename T>
class JeveuxCollectionObjectClass {
  private:
    // The owning collection view (not owned; it outlives its members).
    const JeveuxObjectClass& _collection;
    long _number;
    mutable T* _valuePtr = nullptr;
    long _length = 0;
    long _lastAddress = 0;

    // The access name is built again before every store call: the store keeps
    // the number of the last jexnum/jexnom in its own state.
    FixedText<32> accessName() const { return jexnum(_collection.getName(), _number); }
    long attribute(std::string_view name) const {
        Int v = 0;
        jelira(accessName().view(), name, v);
        return v;
    }

  public:
    // Opens an existing member.
    JeveuxCollectionObjectClass(const JeveuxObjectClass& collection, long number)
        : _collection(collection), _number(number) {
        if (!exists()) AS_ABORT("Error in collection object " + _collection.getName());
        _length = attribute("LONMAX  ");
    }
    // Creates member number with length values.
    JeveuxCollectionObjectClass(const JeveuxObjectClass& collection, long number, long length)
        : _collection(collection), _number(number), _length(length) {
        allocate(length, "");
    }
    // Creates the member called name, which will take number.
    JeveuxCollectionObjectClass(const JeveuxObjectClass& collection, long number, const std::string& name,
                                long length)
        : _collection(collection), _number(number), _length(length) {
        allocate(length, name);
    }

    void allocate(long length, const std::string& name) {
        void* p = nullptr;
        jucroc_wrap(_collection.getName(), name, name.empty() ? _number : 0, length, p);
        _valuePtr = static_cast<T*>(p);
        _lastAddress = attribute("IADM    ");
    }

    bool exists() const {
        Int iret = 0;
        jeexin(accessName().view(), iret);
        return iret != 0;
    }

    std::string getJeveuxName() const { return std::string(accessName().view()); }

    std::string getStringName() const {
        char name[32];
        jenuno(accessName().view(), TextOut(name, 32));
        return strip(std::string(name, 32), " \t");
    }

    bool hasMoved() const {
        char usage[32];
        jelira(accessName().view(), "USAGE   ", TextOut(usage, 32));
        if (usage[0] == 'X') {
            _valuePtr = nullptr;
            return true;
        }
        if (attribute("IADM    ") != _lastAddress) {
            _valuePtr = nullptr;
            return true;
        }
        return false;
    }

    void updateValuePointer() {
        if (!hasMoved()) return;
        _valuePtr = nullptr;
        void* p = nullptr;
        jeveuoc(accessName().view(), "L", p);
        _valuePtr = static_cast<T*>(p);
        AS_ASSERT_T(_valuePtr != nullptr, "_valuePtr");
        _lastAddress = attribute("IADM    ");
    }

    long size() const { return _length; }
    long getNumber() const { return _number; }
    T& operator[](long i) { return _valuePtr[i]; }
    const T& operator[](long i) const { return _valuePtr[i]; }
    T* begin() { return _valuePtr; }
    T* end() { return _valuePtr + _length; }
    T* getDataPtr() const { return _valuePtr; }

    std::vector<T> toVector() {
        updateValuePointer();
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(_length));
        for (long i = 0; i < _length; ++i) out.push_back(_valuePtr[i]);
        return out;
    }

    void setValues(const std::vector<T>& values) {
        if (static_cast<long>(values.size()) != _length)
            AS_ABORT("Sizes do not match: " + std::to_string(_length) + " vs " + std::to_string(values.size()));
        updateValuePointer();
        markWritten();
        for (long i = 0; i < _length; ++i) _valuePtr[i] = values[static_cast<std::size_t>(i)];
    }

    void setValues(JeveuxCollectionObjectClass& other) {
        if (other._length != _length)
            AS_ABORT("Sizes do not match: " + std::to_string(_length) + " vs " + std::to_string(other._length));
        updateValuePointer();
        other.updateValuePointer();
        markWritten();
        for (long i = 0; i < _length; ++i) _valuePtr[i] = other._valuePtr[i];
    }

    // Tells the store that the values are written through the cached address,
    // so that they reach the base file when the member is unloaded later.
    void markWritten() {
        void* p = nullptr;
        jeveuoc(accessName().view(), "E", p);
        if (p != static_cast<void*>(_valuePtr)) {
            _valuePtr = static_cast<T*>(p);
            _lastAddress = attribute("IADM    ");
        }
    }
};

template <typename T>
using JeveuxCollectionObject = std::shared_ptr<JeveuxCollectionObjectClass<T>>;
