// A named store object: its name and base. It owns the store object of that
// name: destroying it deletes the object while the store is alive.
#pragma once
#include <string>

#include "MemoryManager/JeveuxUtils.h"

// True when the store holds an object (or, with a jexnum/jexnom access name, a
// member) of that name.
bool jeveuxExists(const std::string& name);

// True while the store is alive (between jeveux_init and jeveux_finalize).
bool jeveuxIsAlive();

class JeveuxObjectClass {
  protected:
    // The name as given (the store pads names with blanks to full width).
    std::string _name;
    JeveuxMemory _mem;

  public:
    explicit JeveuxObjectClass(const std::string& name, JeveuxMemory mem = Permanent) : _name(name), _mem(mem) {}
    ~JeveuxObjectClass();
    JeveuxObjectClass(const JeveuxObjectClass&) = delete;
    JeveuxObjectClass& operator=(const JeveuxObjectClass&) = delete;

    // False for an empty name (no store call).
    bool exists() const;
    const std::string& getName() const { return _name; }
    JeveuxMemory getMemoryType() const { return _mem; }
};
