find_package(PkgConfig REQUIRED)
foreach(library IN ITEMS alsa bullet egl epoxy espeak-ng fmt freetype2 harfbuzz icu-i18n libcurl libenet libzip openal openxr opus pugixml
                         sdl2 spdlog stb x11 zlib)
    pkg_check_modules(${library} REQUIRED QUIET IMPORTED_TARGET ${library})
endforeach()
find_package(meshoptimizer REQUIRED)
find_package(TinyGLTF REQUIRED)

# Header-only and in the default include path.
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(tsl-ordered-map REQUIRED)
# Its functions are inlined at every level of optimisation, so that the sanitizers' builds do their mathematics at a
# fair pace.
add_compile_definitions(GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT GLM_FORCE_INLINE GLM_ENABLE_EXPERIMENTAL)
