/*
 * Turns the exception being handled into log text, using the C++ ABI for its type name and a
 * rethrow for its message.
 */
#include "app/exception_report.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string CurrentExceptionTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return {};
    int status = 0;
    // The ABI call allocates the name with malloc, so it is released with free; if it fails, the
    // raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : type->name();
}

std::string CurrentExceptionReport() {
    // No throw point is recorded for C++ exceptions here: file "" and line 0, as for a throw
    // that recorded none.
    const std::string type_name = CurrentExceptionTypeName();
    const std::string where = "Exception File Name : \nException line number in File Name : 0\n";
    // The rethrow lets the handlers tell whether the object has a what(); with no exception being
    // handled, throw would end the program.
    try {
        throw;
    } catch (const std::exception& e) {
        return std::string("Exception Catch:\n") + "Exception Name(from Exception) : " + e.what() +
               "\n" + "Exception Name(from global info) : " + type_name + "\n" + where;
    } catch (...) {
        return std::string("Exception Catch:\n") + "Exception Name : " + type_name + "\n" + where;
    }
}
