#pragma once
// The object as it comes back from its stored form: saved to a stream and loaded
// into a new root object of its class.

#include <memory>

#include "framework/persistent/vardok_stream.h"

template <class T>
std::unique_ptr<T> Reloaded(T& AObject) {
  TVardokStream s;
  AObject.SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto loaded = T::CreateRoot();
  loaded->LoadVardokClassFromStream(s);
  return loaded;
}
