// The attributes of "the current element type" and the parameters of "the
// option being computed" seen by element kernels under test: the test
// executable defines lteatt, teattr, jevech and tecael over these tables, in place of
// the elementary computation driver.
#pragma once
#include <map>
#include <string>

#include "vb/types.h"

// Store addresses of the parameters of the option being computed (jevech).
void set_element_parameters(const std::map<std::string, Int>& addresses);
void set_element_attributes(const std::map<std::string, std::string>& attributes);
// Name of the cell being computed (tecael); blank: no cell.
void set_element_cell(const std::string& name);
