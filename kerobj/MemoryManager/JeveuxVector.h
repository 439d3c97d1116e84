// Typed view on one store vector (genre V): creation, used length, capacity,
// label, copies to and from std::vector, growth, and the cached address of its
// values, taken again only when the store unloaded or moved the object.
// JeveuxVector<T> is the shared handle through which the object layer holds
// such a view; the view deletes its store object when the last handle goes.
#pragma once
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "MemoryManager/JeveuxObject.h"
#include "Supervis/ObjectLayerStops.h"
#include "Utilities/Blas.h"
#include "jeveux/jeveux.h"

template <typename T>
class JeveuxVectorClass : public JeveuxObjectClass {
  private:
    // Address of the values in the store's memory; null while not known.
    mutable T* _valuePtr = nullptr;
    // IADM of the object when _valuePtr was taken.
    mutable long _lastAddress = 0;

    static std::string creationText(JeveuxMemory mem) {
        return std::string(JeveuxMemoryTypesNames[static_cast<int>(mem)]) + " V " +
               JeveuxTypesNames[static_cast<int>(AllowedJeveuxType<T>::type)];
    }
    long currentIadm() const {
        Int iadm = 0;
        jelira(_name, "IADM    ", iadm);
        return iadm;
    }
  public:
    // The values are about to be written through the cached address: the
    // store is told so (access in write mode), so that they reach the base
    // file when the object is unloaded later. Callers that write values
    // through the address call it after updateValuePointer().
    void markWritten() const {
        void* p = nullptr;
        jeveuoc(_name, "E", p);
        if (p != static_cast<void*>(_valuePtr)) {
            _valuePtr = static_cast<T*>(p);
            _lastAddress = currentIadm();
        }
    }

  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    explicit JeveuxVectorClass(const std::string& name, JeveuxMemory mem = Permanent)
        : JeveuxObjectClass(name, mem) {}
    ~JeveuxVectorClass() { deallocate(); }

    // ------------------------------------------------------------ queries
    long size() const {
        if (!exists()) return 0;
        Int n = 0;
        jelira(_name, "LONUTI  ", n);
        return n;
    }
    long capacity() const {
        if (!exists()) return 0;
        Int n = 0;
        jelira(_name, "LONMAX  ", n);
        return n;
    }
    std::string getInformationParameter() const {
        if (!exists()) return std::string();
        char docu[4];
        jelira(_name, "DOCU", TextOut(docu, 4));
        return std::string(docu, 4);
    }

    bool hasMoved() const {
        if (_valuePtr == nullptr) return true;
        char usage[32];
        jelira(_name, "USAGE   ", TextOut(usage, 32));
        if (usage[0] == 'X') {
            _valuePtr = nullptr;
            return true;
        }
        if (currentIadm() != _lastAddress) {
            _valuePtr = nullptr;
            return true;
        }
        return false;
    }

    void updateValuePointer() const {
        if (!hasMoved()) return;
        _valuePtr = nullptr;
        _lastAddress = 0;
        void* p = nullptr;
        jeveuoc(_name, "L", p);
        _valuePtr = static_cast<T*>(p);
        AS_ASSERT_T(_valuePtr != nullptr, "_valuePtr");
        _lastAddress = currentIadm();
    }

    // Value i (from 0), without bound check nor refresh of the address.
    T& operator[](long i) { return _valuePtr[i]; }
    const T& operator[](long i) const { return _valuePtr[i]; }
    T* getDataPtr() const { return _valuePtr; }
    iterator begin() { return _valuePtr; }
    iterator end() { return _valuePtr + size(); }
    const_iterator begin() const { return _valuePtr; }
    const_iterator end() const { return _valuePtr + size(); }

    std::vector<T> slice(long first, long count) const {
        jemarq();
        updateValuePointer();
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(count));
        for (long i = first; i < first + count; ++i) out.push_back(_valuePtr[i]);
        jedema();
        return out;
    }
    std::vector<T> toVector() const {
        if (!exists()) return {};
        return slice(0, size());
    }

    // ------------------------------------------------------------ changes
    void allocate(long size) {
        if (_name.empty() || size <= 0) AS_ABORT("JeveuxVector " + _name + "allocate null size");
        void* p = nullptr;
        wkvectc(_name, creationText(_mem), size, p);
        _valuePtr = static_cast<T*>(p);
        AS_ASSERT_T(_valuePtr != nullptr, "ret");
        _lastAddress = currentIadm();
        updateValuePointer();
    }

    void deallocate() {
        if (!_name.empty() && jeveuxIsAlive()) jedetr(_name);
        _valuePtr = nullptr;
        _lastAddress = 0;
    }

    void setSize(long n) {
        AS_ASSERT(exists());
        // The store refuses a length in use above the length (JEVEUX1_84).
        AS_ASSERT(n <= this->capacity());
        jeecra_wrap(_name, "LONUTI", n);
    }

    void setInformationParameter(const std::string& text) {
        AS_ASSERT(exists());
        jeecra_string_wrap(_name, "DOCU", text);
    }

    void resize(long n) {
        if (exists()) {
            if (capacity() < n) {
                juveca(_name, n);
                updateValuePointer();
            }
        } else {
            allocate(n);
        }
        setSize(n);
    }

    void reserve(long n) {
        if (!exists()) {
            allocate(n);
            setSize(0);
            return;
        }
        const long used = size();
        resize(n);
        setSize(used);
    }

    void push_back(const T& value) {
        const long s = size();
        const long c = capacity();
        if (c < s + 1) resize(2 * (s + 1));
        updateValuePointer();
        markWritten();
        _valuePtr[s] = value;
        setSize(s + 1);
    }

    JeveuxVectorClass& operator=(const std::vector<T>& values) {
        jemarq();
        // An existing object is deleted first, also when it holds no used
        // value, so that the creation below never meets it.
        if (exists()) deallocate();
        if (!values.empty()) {
            allocate(static_cast<long>(values.size()));
            for (std::size_t i = 0; i < values.size(); ++i) _valuePtr[i] = values[i];
        }
        jedema();
        return *this;
    }

    // Deep copy under this view's name: capacity, used length, used values
    // and label of the source. A copy from an object of the same name leaves
    // it as it is.
    JeveuxVectorClass& operator=(const JeveuxVectorClass& other) {
        if (&other == this || other._name == _name) return *this;
        jemarq();
        if (exists()) deallocate();
        const long s = other.size();
        const long c = other.capacity();
        if (c > 0) {
            allocate(c);
            setSize(s);
            other.updateValuePointer();
            for (long i = 0; i < s; ++i) _valuePtr[i] = other._valuePtr[i];
            const std::string docu = other.getInformationParameter();
            if (!docu.empty()) setInformationParameter(docu);
        }
        jedema();
        return *this;
    }

    JeveuxVectorClass& operator=(const T& scalar)
        requires(std::is_same_v<T, double> || std::is_same_v<T, std::complex<double>>)
    {
        jemarq();
        updateValuePointer();
        if (exists()) {
            markWritten();
            const long n = size();
            for (long i = 0; i < n; ++i) _valuePtr[i] = scalar;
        }
        jedema();
        return *this;
    }

    bool operator==(const JeveuxVectorClass& other) const {
        const long n = size();
        if (n != other.size()) return false;
        if (n == 0) return true;
        jemarq();
        other.updateValuePointer();
        updateValuePointer();
        bool same = true;
        for (long i = 0; i < n; ++i)
            if (!(_valuePtr[i] == other._valuePtr[i])) {
                same = false;
                break;
            }
        jedema();
        return same;
    }

    // ------------------------------------------------------------ arithmetic
    JeveuxVectorClass& operator+=(const JeveuxVectorClass& other)
        requires(std::is_same_v<T, long> || std::is_same_v<T, double> || std::is_same_v<T, std::complex<double>>)
    {
        return addOrSubtract(other, 1);
    }
    JeveuxVectorClass& operator-=(const JeveuxVectorClass& other)
        requires(std::is_same_v<T, long> || std::is_same_v<T, double> || std::is_same_v<T, std::complex<double>>)
    {
        return addOrSubtract(other, -1);
    }

    JeveuxVectorClass& operator*=(const T& scalar)
        requires(std::is_same_v<T, long> || std::is_same_v<T, double> || std::is_same_v<T, std::complex<double>>)
    {
        jemarq();
        updateValuePointer();
        markWritten();
        long n = size();
        if constexpr (std::is_same_v<T, long>) {
            for (long i = 0; i < n; ++i) _valuePtr[i] *= scalar;
        } else {
            long inc = 1;
            VimboBLAS::scal(n, scalar, _valuePtr, inc);
        }
        jedema();
        return *this;
    }

    JeveuxVectorClass& operator/=(const double& scalar)
        requires(std::is_same_v<T, double>)
    {
        jemarq();
        updateValuePointer();
        markWritten();
        long n = size();
        const double factor = 1.0 / scalar;
        long inc = 1;
        VimboBLAS::scal(n, factor, _valuePtr, inc);
        jedema();
        return *this;
    }

    JeveuxVectorClass& operator/=(const JeveuxVectorClass& other)
        requires(std::is_same_v<T, double>)
    {
        jemarq();
        updateValuePointer();
        const long size = this->size();
        AS_ASSERT(size == other.size());
        other.updateValuePointer();
        markWritten();
        for (long i = 0; i < size; ++i) _valuePtr[i] /= other._valuePtr[i];
        jedema();
        return *this;
    }

  private:
    JeveuxVectorClass& addOrSubtract(const JeveuxVectorClass& other, int sign) {
        jemarq();
        other.updateValuePointer();
        updateValuePointer();
        const long n = size();
        const long m = other.size();
        if (n != m) AS_ABORT("Incompatible sizes: " + std::to_string(n) + " vs " + std::to_string(m));
        markWritten();
        other.updateValuePointer();
        for (long i = 0; i < n; ++i) {
            if (sign > 0)
                _valuePtr[i] += other._valuePtr[i];
            else
                _valuePtr[i] -= other._valuePtr[i];
        }
        jedema();
        return *this;
    }
};

// Shared handle on a vector view.
template <typename T>
class JeveuxVector {
  private:
    std::shared_ptr<JeveuxVectorClass<T>> _ptr;

  public:
    JeveuxVector() = default;
    explicit JeveuxVector(const std::string& name) : _ptr(std::make_shared<JeveuxVectorClass<T>>(name)) {}
    JeveuxVector(const std::string& name, long size) : JeveuxVector(name) { _ptr->allocate(size); }
    JeveuxVector(const std::string& name, const std::vector<T>& values) : JeveuxVector(name) { *_ptr = values; }

    JeveuxVectorClass<T>* operator->() const { return _ptr.get(); }
    JeveuxVectorClass<T>& operator*() const { return *_ptr; }
    bool isEmpty() const { return !_ptr; }
    explicit operator bool() const { return static_cast<bool>(_ptr); }
    void reset() { _ptr.reset(); }
    long use_count() const { return _ptr.use_count(); }
    const std::shared_ptr<JeveuxVectorClass<T>>& get() const { return _ptr; }
};

using JeveuxVectorLong = JeveuxVector<long>;
using JeveuxVectorShort = JeveuxVector<int>;
using JeveuxVectorReal = JeveuxVector<double>;
using JeveuxVectorComplex = JeveuxVector<std::complex<double>>;
using JeveuxVectorLogical = JeveuxVector<bool>;
using JeveuxVectorChar8 = JeveuxVector<JeveuxString<8>>;
using JeveuxVectorChar16 = JeveuxVector<JeveuxString<16>>;
using JeveuxVectorChar24 = JeveuxVector<JeveuxString<24>>;
using JeveuxVectorChar32 = JeveuxVector<JeveuxString<32>>;
using JeveuxVectorChar80 = JeveuxVector<JeveuxString<80>>;
