// The attributes of "the current element type" seen by element kernels under
// test: the test executable defines lteatt and teattr over this table, in
// place of the elementary computation driver.
#pragma once
#include <map>
#include <string>

void set_element_attributes(const std::map<std::string, std::string>& attributes);
