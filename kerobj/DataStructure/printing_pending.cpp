// Provisional printing of store objects; the kernel's utimsd replaces it.
#include "DataStructure/KernelPrinting.h"

[[gnu::weak]] void utimsd(Int, Int, bool, bool, std::string_view, Int, std::string_view, std::string_view) {}
