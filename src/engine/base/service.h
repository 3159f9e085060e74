#pragma once

namespace engine {
namespace detail {

template <class T>
inline T* service = nullptr;

void AtShutdown(void (*destroy)());
/// Destroys the services, newest first.
void DestroyServices();

template <class T>
[[gnu::noinline]] T& CreateService() {
  service<T> = new T();
  AtShutdown([] {
    delete service<T>;
    service<T> = nullptr;
  });
  return *service<T>;
}

}  // namespace detail

/// The one `T` of this run of the engine, made on first use and destroyed after the last scene.
/// State that outlives a scene belongs here and not in a static, so that one process can start the
/// game afresh, as the tests do. Main thread only.
template <class T>
T& Service() {
  return detail::service<T> ? *detail::service<T> : detail::CreateService<T>();
}

/// The service if something has used it, else null. For destructors, and for work that can be skipped.
template <class T>
T* FindService() {
  return detail::service<T>;
}

}  // namespace engine
