// Test names for the devices' case tables: the case's index, then its name
// with everything but letters and digits turned into "_".
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) {
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return std::to_string(info.index) + "_" + name;
}
