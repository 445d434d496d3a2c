// The bundle's two singleton bases are the framework's: same behaviour, one implementation.
#pragma once

#include "framework/core/singleton.h"

namespace sdk {

using ISingleton = framework::ISingleton;
template <class T>
using Singleton = framework::Singleton<T>;
template <class T>
using SingletonMonoBehavior = framework::SingletonMonoBehavior<T>;

}  // namespace sdk
