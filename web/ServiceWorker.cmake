# Writes SITE/service-worker.js from TEMPLATE: the list of every file in SITE (addresses
# relative to the worker) and BUILD, a hash of all their names and contents, so that any change
# to any file makes a new worker and a new cache.
#   cmake -DSITE=build/web -DTEMPLATE=web/service-worker.js.in -P web/ServiceWorker.cmake
if(NOT SITE OR NOT TEMPLATE)
    message(FATAL_ERROR "ServiceWorker.cmake: set SITE and TEMPLATE")
endif()
set(_worker service-worker.js)
file(GLOB_RECURSE _files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM _files ${_worker})
list(SORT _files)
set(_digest "")
set(FILES "")
foreach(file ${_files})
    file(SHA256 ${SITE}/${file} _hash)
    string(APPEND _digest "${file} ${_hash}\n")
    # Each part of the path as a URL carries it (names are our own: letters, digits, - _ .).
    if(NOT file MATCHES "^[A-Za-z0-9._/-]+$")
        message(FATAL_ERROR "ServiceWorker.cmake: ${file}: a name with other characters")
    endif()
    string(APPEND FILES "    '${file}',\n")
endforeach()
string(SHA256 _all "${_digest}")
string(SUBSTRING ${_all} 0 16 BUILD)
string(REGEX REPLACE ",\n$" "" FILES "${FILES}")
configure_file(${TEMPLATE} ${SITE}/${_worker} @ONLY)
