// Automatic names of objects: global names (eight hexadecimal digits) for
// objects on the global base, temporary names ("&" and a hexadecimal number)
// for work objects on the volatile base. Both counters only grow.
#pragma once
#include <string>

class ResultNaming {
  public:
    // Increments the global counter and answers getCurrentName().
    static std::string getNewResultName();
    // The global counter in lower-case hexadecimal, zero-filled to 8 digits.
    static std::string getCurrentName();
    // The global counter becomes the larger of itself and the value.
    static void initCounter(unsigned long initValue);
    // The global counter becomes the maximum over the current communicator.
    static void syncCounter();
};
