#pragma once

// The operating system in four texts for people: the product name (the distribution), the
// edition (kernel and its release), a service-pack text (empty on Linux) and the processor
// architecture ("x64", "x86", "ARM64", or the machine name the kernel gives).

#include <string>

#include "platform/os_release.h"

// Appends nothing and keeps what the caller passed in where the system gives no answer;
// false when the kernel could not be asked.
bool DescribeOperatingSystem(std::string& name, std::string& edition, std::string& service_pack,
                             std::string& architecture);
// The same from given system facts.
void DescribeOperatingSystem(const platform::OperatingSystemInfo& info, std::string& name,
                             std::string& edition, std::string& service_pack,
                             std::string& architecture);
