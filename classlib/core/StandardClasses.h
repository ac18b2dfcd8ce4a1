#pragma once

namespace vcl {

// Makes the class library's own controls known to form definitions, by class name.
void RegisterStandardClasses();

}  // namespace vcl
