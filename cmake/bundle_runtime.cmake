# Run at install time (see packaging.cmake): copies into FOLDER/velmora-runtime the Qt 6 runtime
# that the program and its toolkit module use, so the folder works on a desktop without Qt. The
# libraries are found by reading the dependencies the files really have (DT_NEEDED, resolved as
# the dynamic loader does), starting from the program, its modules and the Qt plugins below.
#
# It then measures the folder's floor: the newest GLIBC_ and GLIBCXX_ symbol versions that any of
# its files needs, written to velmora-runtime/floor.txt, one a line.
#
# Variables: FOLDER (the installed folder), QT_PLUGINS (the Qt plugin folder of the build),
# OPENGL (the system's libOpenGL.so.0), PATCHELF, READELF.

# The plugins the window needs: X11 and Wayland platforms with the Wayland shell, window
# decorations and the EGL buffers Qt looks for there, and every picture format Qt reads.
set(plugins
  platforms/libqxcb.so
  platforms/libqwayland-generic.so
  wayland-shell-integration/libxdg-shell.so
  wayland-decoration-client/libbradient.so
  wayland-graphics-integration-client/libqt-plugin-wayland-egl.so)
file(GLOB imagePlugins RELATIVE ${QT_PLUGINS} ${QT_PLUGINS}/imageformats/*.so)
list(APPEND plugins ${imagePlugins})

# What portable bundles never copy, as every desktop has its own and a copy would clash with it:
# - glibc and its parts, and the compiler's runtime (libstdc++, libgcc_s): the system's GL drivers
#   and input methods load the system's, which must be at least as new as what the bundle needs;
# - GL, EGL, Vulkan and the drivers' libraries, which must match the machine's graphics driver;
# - libX11, libxcb and the X protocol's own libraries, and libwayland, the display's protocol
#   libraries, present wherever a session runs and loaded by the drivers too;
# - fontconfig, freetype, harfbuzz, expat and zlib: the fonts and their configuration are the
#   system's;
# - glib and D-Bus, shared with the desktop's own services;
# - OpenSSL: the system's copy knows where the system keeps its trusted certificates, and gets
#   the security updates.
# Their own dependencies are not followed either: they come with them.
set(baseline
  "^ld-linux" "^libc\\.so" "^libm\\.so" "^libmvec\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so"
  "^libresolv\\.so" "^libutil\\.so" "^libanl\\.so" "^libnsl\\.so" "^libnss_" "^libBrokenLocale\\.so"
  "^libthread_db\\.so" "^libstdc\\+\\+\\.so" "^libgcc_s\\.so"
  "^libGL\\.so" "^libGLX\\.so" "^libGLdispatch\\.so" "^libOpenGL\\.so" "^libEGL\\.so" "^libGLES"
  "^libvulkan\\.so" "^libdrm\\.so" "^libgbm\\.so" "^libglapi\\.so"
  "^libX11\\.so" "^libX11-xcb\\.so" "^libxcb\\.so" "^libXau\\.so" "^libXdmcp\\.so" "^libwayland-"
  "^libfontconfig\\.so" "^libfreetype\\.so" "^libharfbuzz\\.so" "^libexpat\\.so" "^libz\\.so"
  "^libglib-2\\.0\\.so" "^libgthread-2\\.0\\.so" "^libgobject-2\\.0\\.so" "^libdbus-1\\.so"
  "^libssl\\.so" "^libcrypto\\.so")

set(runtime ${FOLDER}/velmora-runtime)
file(REMOVE_RECURSE ${runtime})

set(pluginFiles)
foreach(plugin IN LISTS plugins)
  if(NOT EXISTS ${QT_PLUGINS}/${plugin})
    message(FATAL_ERROR "The Qt plugin ${QT_PLUGINS}/${plugin} is missing: install qt6-wayland and qt6-image-formats-plugins")
  endif()
  get_filename_component(pluginFolder ${plugin} DIRECTORY)
  file(COPY ${QT_PLUGINS}/${plugin} DESTINATION ${runtime}/plugins/${pluginFolder})
  list(APPEND pluginFiles ${runtime}/plugins/${plugin})
endforeach()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${FOLDER}/velmora ${FOLDER}/velmora-sign
  MODULES ${FOLDER}/velmora_toolkit.so ${FOLDER}/velmora_tls.so ${FOLDER}/velmora_signature.so ${pluginFiles}
  RESOLVED_DEPENDENCIES_VAR libraries
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  PRE_EXCLUDE_REGEXES ${baseline})
if(unresolved)
  message(FATAL_ERROR "Libraries not found for the folder: ${unresolved}")
endif()

# Each library under the name the loader asks for (its soname), the file the name leads to.
file(MAKE_DIRECTORY ${runtime}/lib)
foreach(library IN LISTS libraries)
  get_filename_component(name ${library} NAME)
  file(REAL_PATH ${library} file)
  file(COPY_FILE ${file} ${runtime}/lib/${name} ONLY_IF_DIFFERENT)
endforeach()

# Relative search paths, so the folder works wherever it is copied: each library finds its
# neighbours, each plugin the libraries two folders up, the program and the modules theirs.
function(velmora_run_path file path)
  execute_process(COMMAND ${PATCHELF} --set-rpath ${path} ${file} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "patchelf failed on ${file}: ${error}")
  endif()
endfunction()
file(GLOB copied ${runtime}/lib/*)
foreach(library IN LISTS copied)
  velmora_run_path(${library} "$ORIGIN")
endforeach()
foreach(plugin IN LISTS pluginFiles)
  velmora_run_path(${plugin} "$ORIGIN/../../lib")
endforeach()
velmora_run_path(${FOLDER}/velmora "$ORIGIN/velmora-runtime/lib")
velmora_run_path(${FOLDER}/velmora_toolkit.so "$ORIGIN/velmora-runtime/lib")
velmora_run_path(${FOLDER}/velmora_tls.so "$ORIGIN/velmora-runtime/lib")

# GLVND's OpenGL dispatcher, which Qt's GUI library needs to load though the program draws nothing
# with OpenGL, and which a desktop without Qt may lack. It lies apart from lib/, out of every
# search path: the program loads it only where the system has none (app/opengl_fallback.cpp), so
# it never shadows the system's GL stack. Its own needs (libGLdispatch) are the system's.
file(MAKE_DIRECTORY ${runtime}/fallback)
file(REAL_PATH ${OPENGL} openglFile)
file(COPY_FILE ${openglFile} ${runtime}/fallback/libOpenGL.so.0)

# The floor: of every ELF file of Velmora's in the folder, the symbol versions it needs, read from
# its version needs; the newest of each library's counts.
file(GLOB_RECURSE runtimeFiles LIST_DIRECTORIES false ${runtime}/*)
set(floor_GLIBC 0)
set(floor_GLIBCXX 0)
foreach(file IN ITEMS ${FOLDER}/velmora ${FOLDER}/velmora_toolkit.so ${FOLDER}/velmora_tls.so LISTS runtimeFiles)
  file(READ ${file} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND ${READELF} --version-info --wide ${file}
    OUTPUT_VARIABLE versions RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${file}: ${error}")
  endif()
  # Only what the file needs, not what it defines.
  string(FIND "${versions}" "Version needs section" needsAt)
  if(needsAt EQUAL -1)
    continue()
  endif()
  string(SUBSTRING "${versions}" ${needsAt} -1 needs)
  string(REGEX MATCHALL "Name: GLIBC(XX)?_[0-9.]+" names "${needs}")
  foreach(name IN LISTS names)
    string(REGEX MATCH "(GLIBC|GLIBCXX)_([0-9.]+)" _ "${name}")
    if(CMAKE_MATCH_2 VERSION_GREATER floor_${CMAKE_MATCH_1})
      set(floor_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    endif()
  endforeach()
endforeach()
file(WRITE ${runtime}/floor.txt "GLIBC_${floor_GLIBC}\nGLIBCXX_${floor_GLIBCXX}\n")
message(STATUS "The folder needs GLIBC_${floor_GLIBC} and GLIBCXX_${floor_GLIBCXX}: ${runtime}/floor.txt")
