#pragma once

// Virtual key codes that controls look at in their key handling.
constexpr unsigned short VK_BACK = 0x08;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_DOWN = 0x28;
