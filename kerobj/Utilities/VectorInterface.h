// The same operations over a plain vector and over a store vector view, for
// the redistribution of arrays between processes.
#pragma once
#include <stdexcept>
#include <vector>

#include "MemoryManager/JeveuxVector.h"

template <typename T>
class VectorInterface;

// Over a caller's std::vector (reals or integers).
template <typename T>
class VectorInterface<std::vector<T>> {
  private:
    std::vector<T>* _vector;

  public:
    explicit VectorInterface(std::vector<T>& vector) : _vector(&vector) {}
    // The vector holds n values -1.
    void allocate(long n) {
        if (n < 0) throw std::length_error("VectorInterface::allocate");
        _vector->assign(static_cast<std::size_t>(n), static_cast<T>(-1));
    }
    long size() const { return static_cast<long>(_vector->size()); }
    T* data() { return _vector->data(); }
};

// Over a store vector view, whose handle it shares until it goes.
template <typename T>
class VectorInterface<JeveuxVector<T>> {
  private:
    JeveuxVector<T> _vector;

  public:
    explicit VectorInterface(const JeveuxVector<T>& vector) : _vector(vector) {}
    ~VectorInterface() { _vector.reset(); }
    void allocate(long n) { _vector->allocate(n); }
    long size() const { return _vector->size(); }
    T* data() {
        _vector->updateValuePointer();
        return _vector->getDataPtr();
    }
};
