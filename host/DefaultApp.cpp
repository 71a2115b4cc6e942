// The host's stand-in application object, linked only while the `app`
// library does not provide the factory (see AppFactory.h).
#include "host/AppFactory.h"

#include "host/core/PlaceholderApp.h"

namespace carnival {

engine::Application* createApplication() { return new host::PlaceholderApp(); }

}  // namespace carnival
