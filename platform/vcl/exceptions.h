#pragma once

// The class library's exceptions beyond the base ones of platform/sysutils.h.

#include "platform/sysutils.h"

// A list index outside the list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A stream that ends early, or stored data that cannot be read back.
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// A file that cannot be opened or created.
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// A published property that does not exist, or a property text that cannot be parsed.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// A graphics or system operation that failed.
class EOSError : public Exception {
public:
    using Exception::Exception;
};

// A component that cannot be named or owned as asked.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};
