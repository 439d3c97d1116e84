// View on a store collection: members of one value type addressed by number
// (from 1) or by name (named collections keep their names in a repertory),
// stored one by one (dispersed) or in one block (contiguous). The view creates
// collections and members, lists the member views of an existing collection,
// copies a whole collection, and deletes the collection when it goes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "MemoryManager/JeveuxCollectionObject.h"
#include "MemoryManager/NamesMap.h"

enum JeveuxCollectionMemoryStorageType { Dispersed = 0, Contiguous = 1 };
enum JeveuxCollectionAccessType { NumberedAccess = 0, NamedAccess = 1 };
enum JeveuxCollectionObjectSizes { ConstantSizes = 0, VariableSizes = 1 };

using JeveuxCollectionNames = NamesMap<JeveuxString<24>>;

template <typename T, typename Key = long, JeveuxCollectionMemoryStorageType Storage = Dispersed>
class JeveuxCollectionClass : public JeveuxObjectClass {
  private:
    static constexpr bool kNamed = std::is_same_v<Key, JeveuxCollectionNames>;
    using Member = JeveuxCollectionObject<T>;

    bool _built = false;
    bool _named = false;
    std::vector<Member> _members;
    long _count = 0;
    std::map<std::string, long> _numberOfName;
    long _maxMembers = 0;
    long _totalLength = 0;
    JeveuxCollectionNames _names;

    long attribute(std::string_view name) const {
        Int v = 0;
        jelira(_name, name, v);
        return v;
    }

  public:
    explicit JeveuxCollectionClass(const std::string& name) : JeveuxObjectClass(name, Permanent) {}
    JeveuxCollectionClass(const std::string& name, const JeveuxCollectionNames& names)
        : JeveuxObjectClass(name, Permanent), _names(names) {}
    ~JeveuxCollectionClass() {
        deallocate();
        _names = JeveuxCollectionNames();
    }

    // ------------------------------------------------------------ reading
    bool build(bool force = false) {
        if (!exists()) return false;
        const long used = attribute("NUTIOC  ");
        _maxMembers = attribute("NMAXOC  ");
        if (!force && _built && _count == used) return true;
        _members.clear();
        _numberOfName.clear();
        _named = false;
        char acces[32];
        jelira(_name, "ACCES   ", TextOut(acces, 32));
        if (acces[0] == 'N' && acces[1] == 'O') _named = true;
        _count = 0;
        for (long number = 1; number <= _maxMembers; ++number) {
            if (!contains(number)) continue;
            auto member = std::make_shared<JeveuxCollectionObjectClass<T>>(*this, number);
            _members.push_back(member);
            ++_count;
            if (_named) _numberOfName[member->getStringName()] = number;
        }
        _built = true;
        return true;
    }

    bool contains(long number) const {
        Int iret = 0;
        jeexin(jexnum(_name, number).view(), iret);
        return iret != 0;
    }
    bool contains(const std::string& name) const {
        Int iret = 0;
        jeexin(jexnom(_name, name).view(), iret);
        return iret != 0;
    }

    long size() const { return _count; }
    long capacity() const { return _maxMembers; }

    // Member `number` (from 1), by position in the list.
    Member& operator[](long number) { return _members[static_cast<std::size_t>(number - 1)]; }
    const Member& operator[](long number) const { return _members[static_cast<std::size_t>(number - 1)]; }
    Member& operator[](const std::string& name) {
        const long number = _numberOfName.at(strip(name, " \t"));
        return _members[static_cast<std::size_t>(number - 1)];
    }
    typename std::vector<Member>::iterator begin() { return _members.begin(); }
    typename std::vector<Member>::iterator end() { return _members.end(); }

    long getObjectSize(long number) const {
        Int n = 0;
        jelira(jexnum(_name, number).view(), "LONMAX  ", n);
        return n;
    }

    std::vector<JeveuxString<32>> getObjectsNames() const {
        std::vector<JeveuxString<32>> out;
        out.reserve(static_cast<std::size_t>(_count));
        for (const auto& member : _members) out.emplace_back(member->getStringName());
        return out;
    }

    // Address of the first value of a contiguous collection (that of member 1).
    T* startPointer() const {
        void* p = nullptr;
        jeveuoc(jexnum(_name, 1).view(), "L", p);
        return static_cast<T*>(p);
    }

    // ------------------------------------------------------------ creation
    bool genericAllocation(long capacity, JeveuxCollectionAccessType access,
                           JeveuxCollectionMemoryStorageType storage, JeveuxCollectionObjectSizes sizes,
                           const std::string& repertoryName, long totalLength) {
        _maxMembers = capacity;
        const std::string type =
            std::string("G V ") + JeveuxTypesNames[static_cast<int>(AllowedJeveuxType<T>::type)];
        std::string accessText = "NU";
        if (access != NumberedAccess) {
            _named = true;
            accessText = "NO " + repertoryName;
        }
        const std::string storageText = storage == Contiguous ? "CONTIG" : "DISPERSE";
        const std::string lengthText = sizes == ConstantSizes ? "CONSTANT" : "VARIABLE";
        jecrec(_name, type, accessText, storageText, lengthText, capacity);
        _built = true;
        if (storage == Contiguous) {
            if (totalLength < 1) AS_ABORT("Total size of a contiguous collection must be grower than 0");
            jeecra_wrap(_name, "LONT", totalLength);
            _totalLength = totalLength;
        }
        _members.assign(static_cast<std::size_t>(capacity), Member());
        return true;
    }

    bool allocate(long capacity, JeveuxCollectionObjectSizes sizes = VariableSizes)
        requires(!kNamed && Storage == Dispersed)
    {
        return genericAllocation(capacity, NumberedAccess, Dispersed, sizes, "", 0);
    }
    bool allocate(long capacity, long totalLength, JeveuxCollectionObjectSizes sizes = VariableSizes)
        requires(!kNamed && Storage == Contiguous)
    {
        return genericAllocation(capacity, NumberedAccess, Contiguous, sizes, "", totalLength);
    }
    bool allocate(const std::vector<std::vector<T>>& values, JeveuxCollectionObjectSizes sizes = VariableSizes)
        requires(!kNamed && Storage == Contiguous)
    {
        long total = 0;
        for (const auto& v : values) total += static_cast<long>(v.size());
        genericAllocation(static_cast<long>(values.size()), NumberedAccess, Contiguous, sizes, "", total);
        for (const auto& v : values) push_back(v);
        return true;
    }
    // Named collection: the repertory of names is created with that capacity
    // when it does not exist yet.
    bool allocate(long capacity, JeveuxCollectionObjectSizes sizes = VariableSizes)
        requires(kNamed)
    {
        if (!_names->exists()) _names->allocate(capacity);
        AS_ASSERT(_names->capacity() == capacity);
        return genericAllocation(capacity, NamedAccess, Dispersed, sizes, _names->getName(), 0);
    }

    long getNewIndex() const {
        if (_count + 1 > _maxMembers) AS_ABORT("Can not add new object");
        return _count + 1;
    }

    Member allocateObject(long number, long length)
        requires(!kNamed)
    {
        if (contains(number)) AS_ABORT("Index already existing: " + std::to_string(number));
        if (_count >= _maxMembers)
            AS_ABORT("Out of collection bounds: " + std::to_string(_count) + " vs " + std::to_string(_maxMembers));
        if (_named) AS_ABORT("Collection is not numeroted");
        auto member = std::make_shared<JeveuxCollectionObjectClass<T>>(*this, number, length);
        ++_count;
        place(number, member);
        return member;
    }

    Member allocateObject(const std::string& name, long length)
        requires(kNamed)
    {
        if (_count >= _maxMembers)
            AS_ABORT("Out of collection bounds: " + std::to_string(_count) + " vs " + std::to_string(_maxMembers));
        if (!_named) AS_ABORT("Collection is not named");
        const long number = getNewIndex();
        auto member = std::make_shared<JeveuxCollectionObjectClass<T>>(*this, number, name, length);
        _numberOfName[strip(name, " \t")] = number;
        ++_count;
        place(number, member);
        return member;
    }

    void push_back(const std::vector<T>& values)
        requires(!kNamed && Storage == Contiguous)
    {
        auto member = allocateObject(getNewIndex(), static_cast<long>(values.size()));
        member->setValues(values);
    }

    // ------------------------------------------------------------ copy, deletion
    // The copy replaces the collection: the member list is read again from
    // it, whatever the view listed before.
    JeveuxCollectionClass& operator=(const JeveuxCollectionClass& other) {
        jedupo(other._name, "G", _name, true);
        AS_ASSERT(build(true));
        return *this;
    }

    void deallocate() {
        if (!_name.empty() && jeveuxIsAlive()) jedetr(_name);
        _maxMembers = 0;
        _members.clear();
        _count = 0;
    }

  private:
    void place(long number, const Member& member) {
        if (static_cast<long>(_members.size()) < number) _members.resize(static_cast<std::size_t>(number));
        _members[static_cast<std::size_t>(number - 1)] = member;
    }
};

template <typename T, typename Key = long, JeveuxCollectionMemoryStorageType Storage = Dispersed>
class JeveuxCollection {
  private:
    std::shared_ptr<JeveuxCollectionClass<T, Key, Storage>> _ptr;

  public:
    JeveuxCollection() = default;
    explicit JeveuxCollection(const std::string& name)
        : _ptr(std::make_shared<JeveuxCollectionClass<T, Key, Storage>>(name)) {}
    JeveuxCollection(const std::string& name, const JeveuxCollectionNames& names)
        : _ptr(std::make_shared<JeveuxCollectionClass<T, Key, Storage>>(name, names)) {}
    JeveuxCollectionClass<T, Key, Storage>* operator->() const { return _ptr.get(); }
    JeveuxCollectionClass<T, Key, Storage>& operator*() const { return *_ptr; }
    bool isEmpty() const { return !_ptr; }
    explicit operator bool() const { return static_cast<bool>(_ptr); }
    void reset() { _ptr.reset(); }
};

using JeveuxCollectionLong = JeveuxCollection<long>;
using JeveuxContiguousCollectionLong = JeveuxCollection<long, long, Contiguous>;
using JeveuxCollectionReal = JeveuxCollection<double>;
using JeveuxCollectionComplex = JeveuxCollection<std::complex<double>>;
using JeveuxCollectionChar8 = JeveuxCollection<JeveuxString<8>>;
using JeveuxCollectionChar24 = JeveuxCollection<JeveuxString<24>>;
using JeveuxCollectionLongNamedEntry = JeveuxCollection<long, JeveuxCollectionNames>;
