// Messages issued from the object layer by key; the driving package formats
// the texts.
#pragma once
#include <string>
#include <vector>

// Kind "A" or "I": the kernel issues the message without arguments. Any other
// kind raises VimboError with the message id, without a kernel message.
void UTMESS(const std::string& kind, const std::string& idmess);
void UTMESS(char* kind, char* idmess);
void UTMESS(const char* kind, const char* idmess);

// The message with its first text argument (cut to 128 characters); the
// message follows the kernel's rules for its kind.
void UtmessCore(const std::string& kind, const std::string& idmess, const std::vector<std::string>& valk);
